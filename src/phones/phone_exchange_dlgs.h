#pragma once
// The telephone directory's export (114, "Export Telephone List") and import (115, "Import
// Telephone List") dialogs: the shared dialogs with the telephone field list, opening with
// "1101000".
#include "store/exchange_dialogs.h"

namespace ledgerly {

class CPhoneExportDlg : public ExportDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 114;
    explicit CPhoneExportDlg(QWidget* parent = nullptr);
};

class CPhoneImportDlg : public ImportDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 115;
    explicit CPhoneImportDlg(QWidget* parent = nullptr);
};

}  // namespace ledgerly
