#pragma once
// The Print Setup dialog: printer, paper size and orientation. It edits a copy; accepted() values
// are applied by the caller with applyTo().
#include <QDialog>

#include "platform/print/printer_setup.h"

class QComboBox;
class QRadioButton;

namespace ledgerly {

class PrintSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrintSetupDialog(const PrinterSetup& setup, QWidget* parent = nullptr);

    // The chosen values.
    PrinterSetup chosen() const;
    void applyTo(PrinterSetup& setup) const { setup = chosen(); }

    // Runs the dialog for the program's set-up; true when OK changed nothing or applied changes.
    static bool run(QWidget* parent);

private:
    QComboBox* printer_;
    QComboBox* paper_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
};

}  // namespace ledgerly
