// The telephone window's Export, Import and Merge commands: the telephone dialogs and exchange
// functions of phone_exchange.h, run by the shared exchange commands.
#include <memory>

#include "phones/phone_doc.h"
#include "phones/phone_exchange.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_view.h"
#include "store/exchange_commands.h"
#include "store/list_doc.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace {

const QString kPhoneFilters = QStringLiteral("Telephone Files (*.phn);;All Files (*)");

}  // namespace

void CPhones::exportFile() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    CPhoneExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::vector<std::int32_t> recIds = exchange_commands::listedRecIds(*list());
    exchange_commands::exportListed(
        this, document()->title(), static_cast<long>(recIds.size()),
        [&](std::string& out, const ExchangeProgress& progress) {
            return buildPhoneExport(*table_, recIds, recordNumbers(), dialog.selection(),
                                    dialog.asText(), out, progress);
        },
        [this](const FileStatus& st) { reportFailure(st); });
}

void CPhones::importFile() {
    CPhoneImportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::string selection = dialog.selection();
    const std::string delimiters = dialog.delimiters();
    exchange_commands::ImportKind kind{
        &kPhoneKind, QStringLiteral("phonetmp.phn"), kPhoneFilters,
        [&](std::string_view text, const std::string& tablePath, ImportCounts& counts,
            const ExchangeProgress& progress) {
            PhoneTable table(tablePath);
            return importPhoneText(text, selection, delimiters[0], delimiters[1], table, counts,
                                   progress);
        },
        [](std::int32_t next, std::uint32_t created) {
            return importedPhoneHeader(CListDoc::fileVersion().toStdString(), next, created);
        }};
    exchange_commands::importFile(this, kind, [this](const FileStatus& st) { reportFailure(st); });
}

void CPhones::mergeFile() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const std::optional<MergeResult> result = exchange_commands::mergeFile(
        this, kPhoneFilters,
        [&](const std::string& path, const MergeSteps& steps) {
            TablePair working;
            engine::Env* env = nullptr;
            if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
                return MergeResult{st, doc->nextRecordId(), 0};
            }
            return mergePhoneDirectory(FileSystem::posix(), path, working, doc->nextRecordId(),
                                       CListDoc::workingCopyCounter(), steps);
        },
        [this](const FileStatus& st) { reportFailure(st); });
    if (!result) {
        return;
    }
    while (doc->nextRecordId() < result->nextRecordId) {
        doc->takeNextRecordId();
    }
    find_ = PhoneFindSettings{};
    clearDetails();
    startList();
    refresh();
    document()->setModified(true);
}

}  // namespace ledgerly
