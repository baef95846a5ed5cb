/*
 * Builds the glossary's export and import dialogs by passing each shared base dialog its dialog
 * id, window title, the glossary exchange field list and the glossary default selection.
 */
#include "glossary/glossary_exchange_dlgs.h"

#include "glossary/glossary_exchange.h"

namespace ledgerly {

CGlossaryExportDlg::CGlossaryExportDlg(QWidget* parent)
    : ExportDlg(kDialogId, QStringLiteral("Export Glossary List"), glossaryExchangeFields(),
                kGlossaryDefaultSelection, parent) {}

CGlossaryImportDlg::CGlossaryImportDlg(QWidget* parent)
    : ImportDlg(kDialogId, QStringLiteral("Import Glossary List"), glossaryExchangeFields(),
                kGlossaryDefaultSelection, parent) {}

}  // namespace ledgerly
