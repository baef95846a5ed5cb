// The exchange commands of the glossary window: Merge, Export and Import, with the glossary's
// dialogs and exchange functions run by the shared exchange commands.
#include "glossary/glossary_doc.h"
#include "glossary/glossary_exchange.h"
#include "glossary/glossary_exchange_dlgs.h"
#include "glossary/glossary_view.h"
#include "store/exchange_commands.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace {

const QString kGlossaryFilters = QStringLiteral("Glossary Files (*.gls);;All Files (*)");

}  // namespace

void CGlossary::mergeFile() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr) {
        return;
    }
    const TablePair working{doc->workingTablePath(), doc->workingIndexPath()};
    const std::optional<MergeResult> result = exchange_commands::mergeFile(
        this, kGlossaryFilters,
        [&](const std::string& path, const MergeSteps& steps) {
            return mergeGlossaryDocument(FileSystem::posix(), path, working, doc->nextRecordId(),
                                         CListDoc::workingCopyCounter(), steps);
        },
        [this](const FileStatus& st) { reportFailure(st); });
    if (result) {
        entriesAdded(result->nextRecordId);
    }
}

void CGlossary::exportFile() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    CGlossaryExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::vector<std::int32_t> recIds = exchange_commands::listedRecIds(*list());
    exchange_commands::exportListed(
        this, document()->title(), static_cast<long>(recIds.size()),
        [&](std::string& out, const ExchangeProgress& progress) {
            return buildGlossaryExport(*table_, recIds, recordNumbers(), dialog.selection(),
                                       dialog.asText(), out, progress);
        },
        [this](const FileStatus& st) { reportFailure(st); });
}

void CGlossary::importFile() {
    CGlossaryImportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::string selection = dialog.selection();
    const std::string delimiters = dialog.delimiters();
    exchange_commands::ImportKind kind{
        &kGlossaryKind, QStringLiteral("glosstmp.gls"), kGlossaryFilters,
        [&](std::string_view text, const std::string& tablePath, ImportCounts& counts,
            const ExchangeProgress& progress) {
            GlossaryTable table(tablePath);
            return importGlossaryText(text, selection, delimiters[0], delimiters[1], table,
                                      glossaryToday(), counts, progress);
        },
        [](std::int32_t next, std::uint32_t created) {
            return importedGlossaryHeader(CListDoc::fileVersion().toStdString(), next, created);
        }};
    exchange_commands::importFile(this, kind, [this](const FileStatus& st) { reportFailure(st); });
}

}  // namespace ledgerly
