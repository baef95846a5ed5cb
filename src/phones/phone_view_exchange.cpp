// The telephone window's Export, Import and Merge commands: the telephone dialogs and exchange
// functions of phone_exchange.h, run by the shared exchange commands.
#include <functional>

#include "phones/phone_exchange.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_view.h"
#include "store/exchange_commands.h"

namespace ledgerly {

namespace {

// The filters for the telephone exchange file dialogs.
const QString kPhoneFilters = QStringLiteral("Telephone Files (*.phn);;All Files (*)");

}  // namespace

void CPhones::exportFile() {
    // Without a table there is nothing to export.
    if (table_) {
        CPhoneExportDlg dialog(this);
        exchange_commands::exportCommand(*this, dialog,
                                         std::bind_front(&buildPhoneExport, std::ref(*table_)));
    }
}

void CPhones::importFile() {
    CPhoneImportDlg dialog(this);
    // Passes the kind, a temporary table file name, the filters, a function that opens a
    // PhoneTable at the given path and parses the text into it, and the header function.
    exchange_commands::importCommand(
        *this, dialog,
        {&kPhoneKind, QStringLiteral("phonetmp.phn"), kPhoneFilters,
         [](std::string_view text, const std::string& tablePath, const std::string& selection,
            char fieldDelimiter, char recordDelimiter, ImportCounts& counts,
            const ExchangeProgress& progress) {
             PhoneTable table(tablePath);
             return importPhoneText(text, selection, fieldDelimiter, recordDelimiter, table, counts,
                                    progress);
         },
         &importedPhoneHeader});
}

void CPhones::mergeFile() {
    // Only after a merge that returns true are the find reset and the list rebuilt.
    if (exchange_commands::mergeCommand(*this, kPhoneFilters, &mergePhoneDirectory)) {
        find_ = PhoneFindSettings{};
        startList();
        refresh();
    }
}

}  // namespace ledgerly
