// The exchange commands of the glossary window: Merge, Export and Import, with the glossary's
// dialogs and exchange functions run by the shared exchange commands.
#include <functional>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_exchange.h"
#include "glossary/glossary_exchange_dlgs.h"
#include "glossary/glossary_view.h"
#include "store/exchange_commands.h"

namespace ledgerly {

namespace {

// File dialog filter for glossary exchange files, shared by Merge and Import.
const QString kGlossaryFilters = QStringLiteral("Glossary Files (*.gls);;All Files (*)");

}  // namespace

void CGlossary::mergeFile() {
    // On success the document's next record id is already current, so entriesAdded's loop makes no
    // takes and only relists.
    if (exchange_commands::mergeCommand(*this, kGlossaryFilters, &mergeGlossaryDocument)) {
        entriesAdded(glossaryDoc()->nextRecordId());
    }
}

void CGlossary::exportFile() {
    if (table_) {
        CGlossaryExportDlg dialog(this);
        exchange_commands::exportCommand(*this, dialog,
                                         std::bind_front(&buildGlossaryExport, std::ref(*table_)));
    }
}

void CGlossary::importFile() {
    CGlossaryImportDlg dialog(this);
    exchange_commands::importCommand(
        *this, dialog,
        {&kGlossaryKind, QStringLiteral("glosstmp.gls"), kGlossaryFilters,
         [](std::string_view text, const std::string& tablePath, const std::string& selection,
            char fieldDelimiter, char recordDelimiter, ImportCounts& counts,
            const ExchangeProgress& progress) {
             // The text is imported into a GlossaryTable opened at tablePath, not into the
             // window's table.
             GlossaryTable table(tablePath);
             return importGlossaryText(text, selection, fieldDelimiter, recordDelimiter, table,
                                       glossaryToday(), counts, progress);
         },
         &importedGlossaryHeader});
}

}  // namespace ledgerly
