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
    enum { IDD = 512 };

    CAboutDlg(const SystemReport& report, QWidget* parent = nullptr);

    QString controlText(int id) const;

private:
    CBigIconButton* icon_ = nullptr;
};

}  // namespace ledgerly
