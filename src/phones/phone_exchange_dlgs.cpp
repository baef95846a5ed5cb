/*
 * Fills the shared export and import dialogs with the telephone dialog id, title, field list and
 * default selection. Everything else they do comes from the base dialogs.
 */
#include "phones/phone_exchange_dlgs.h"

#include "phones/phone_exchange.h"

namespace ledgerly {

CPhoneExportDlg::CPhoneExportDlg(QWidget* parent)
    : ExportDlg(kDialogId, QStringLiteral("Export Telephone List"), phoneExchangeFields(),
                kPhoneDefaultSelection, parent) {}

CPhoneImportDlg::CPhoneImportDlg(QWidget* parent)
    : ImportDlg(kDialogId, QStringLiteral("Import Telephone List"), phoneExchangeFields(),
                kPhoneDefaultSelection, parent) {}

}  // namespace ledgerly
