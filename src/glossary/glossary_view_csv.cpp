// The glossary window's CSV commands: the functions of glossary_csv.h run by the shared contact
// commands, and the list shown again after entries were added.
#include "glossary/glossary_csv.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_view.h"
#include "store/contact_commands.h"
#include "store/list_doc.h"
#include "store/record_list_box.h"

namespace ledgerly {

void CGlossary::exportCsv() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    // The RECIDs of the listed lines, in list order, choose which entries are exported; their
    // count is passed on as the number of items.
    const std::vector<std::int32_t> recIds = exchange_commands::listedRecIds(*list());
    contact_commands::exportListed(
        this, QStringLiteral("Export CSV to:"), document()->title(), ".csv",
        contact_commands::kCsvFilters, static_cast<long>(recIds.size()),
        [&](std::string& out, const ExchangeProgress& progress) {
            return buildGlossaryCsv(*table_, recIds, recordNumbers(), out, progress);
        },
        [this](const FileStatus& st) { reportFailure(st); });
}

void CGlossary::importCsv() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr) {
        return;
    }
    auto report = [this](const FileStatus& st) { reportFailure(st); };
    const std::optional<ContactImport> result = contact_commands::importCsv(
        this, glossaryCsvFields(),
        [&](std::string_view text, const CsvMapping& mapping, const ExchangeProgress& progress) {
            TablePair working;
            engine::Env* env = nullptr;
            // The import writes straight into the document's writable table pair; when that cannot
            // be had, the status comes back with no entries and the document's unchanged next
            // record id.
            if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
                return ContactImport{st, {}, doc->nextRecordId()};
            }
            return importGlossaryCsv(FileSystem::posix(), text, mapping, working,
                                     doc->nextRecordId(), CListDoc::workingCopyCounter(),
                                     glossaryToday(), progress);
        },
        report);
    if (result) {
        // Only a produced result is finished; entriesAdded then runs with the next id the import
        // reached.
        contact_commands::finishImport(this, *result, "entries", report,
                                       [&] { entriesAdded(result->nextRecordId); });
    }
}

void CGlossary::entriesAdded(std::int32_t nextRecordId) {
    CGlossaryDoc* doc = glossaryDoc();
    // The document's counter is advanced one take at a time until it reaches nextRecordId; a lower
    // value leaves it alone. For example, counter 10 and nextRecordId 13 give three takes.
    while (doc->nextRecordId() < nextRecordId) {
        doc->takeNextRecordId();
    }
    // Find is reset and the whole list restarted, so the added entries are listed.
    find_ = GlossaryFindSettings{};
    clearRecord();
    startList();
    refresh();
    document()->setModified(true);
}

}  // namespace ledgerly
