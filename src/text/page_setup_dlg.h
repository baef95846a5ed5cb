#pragma once
// Dialog 101 "Page Setup": header and footer texts with their time choices. It edits a copy of
// the values; values() holds the result after OK.
#include <QDialog>

#include "platform/print/page_setup.h"

class QLineEdit;
class QRadioButton;

namespace ledgerly {

class CPageSetupDlg : public QDialog {
    Q_OBJECT

public:
    explicit CPageSetupDlg(const PageSetupValues& values, QWidget* parent = nullptr);

    const PageSetupValues& values() const { return values_; }
    // Runs the dialog on the program's page set-up; OK changes it for every later printout.
    static bool run(QWidget* parent);
    void accept() override;

private:
    PageSetupValues values_;
    QLineEdit* header_;
    QLineEdit* footer_;
    QRadioButton* headerFileTime_;
    QRadioButton* headerSystemTime_;
    QRadioButton* footerFileTime_;
    QRadioButton* footerSystemTime_;
};

}  // namespace ledgerly
