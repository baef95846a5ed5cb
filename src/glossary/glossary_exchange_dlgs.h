#pragma once
// The glossary's export (1020, "Export Glossary List") and import (1021, "Import Glossary List")
// dialogs: the shared dialogs with the glossary field list, opening with "1111".
#include "store/exchange_dialogs.h"

namespace ledgerly {

class CGlossaryExportDlg : public ExportDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1020;
    explicit CGlossaryExportDlg(QWidget* parent = nullptr);
};

class CGlossaryImportDlg : public ImportDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1021;
    explicit CGlossaryImportDlg(QWidget* parent = nullptr);
};

}  // namespace ledgerly
