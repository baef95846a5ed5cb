#pragma once
// CAboutDlg (dialog 512, "About Ledgerly"): the enlarged icon, the program line and the report on
// the machine (SystemReport).
#include <QDialog>

#include "app/system_report.h"

class QLabel;

namespace ledgerly {

class CBigIconButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 512,
        IdMemory = 101,
        IdResources = 102,
        IdCoprocessor = 106,
        IdDisk = 107,
        IdIcon = 1008
    };

    CAboutDlg(const SystemReport& report, QWidget* parent = nullptr);

    // The text of the report line with the given id (IdMemory to IdDisk).
    QString controlText(int id) const;

private:
    CBigIconButton* icon_ = nullptr;
};

}  // namespace ledgerly
