// The telephone window's Export, Import and Merge commands: dialogs, file choosers, progress
// and messages around the exchange functions of phone_exchange.h.
#include <QGuiApplication>
#include <ctime>
#include <memory>

#include "phones/phone_doc.h"
#include "phones/phone_exchange.h"
#include "phones/phone_exchange_dlgs.h"
#include "phones/phone_view.h"
#include "platform/file_dialog.h"
#include "store/document_files.h"
#include "store/list_doc.h"
#include "store/record_list_box.h"
#include "store/record_loop_feedback.h"
#include "store/working_folder.h"

namespace ledgerly {

namespace {

const QString kTextFilters = QStringLiteral("Text Files (*.txt);;All Files (*)");
const QString kPhoneFilters = QStringLiteral("Telephone Files (*.phn);;All Files (*)");
// Import files are read whole; beyond this the program would not hold the text and its table.
constexpr std::size_t kMaxImportBytes = std::size_t{1} << 30;

QString chooseFile(FileDialog::Mode mode, const QString& caption, const QString& initial,
                   const QString& filters, QWidget* parent) {
    FileDialog::Request request;
    request.mode = mode;
    request.caption = caption;
    request.initialPath = initial;
    request.filters = filters;
    return mode == FileDialog::Open ? FileDialog::getOpenFileName(request, parent)
                                    : FileDialog::getSaveFileName(request, parent);
}

}  // namespace

void CPhones::exportFile() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    CPhoneExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::string proposed = proposeExportName(document()->title().toStdString());
    const QString path = chooseFile(FileDialog::Save, QStringLiteral("Export to:"),
                                    QString::fromStdString(proposed), kTextFilters, this);
    if (path.isEmpty()) {
        return;
    }
    std::vector<std::int32_t> recIds;
    const int n = list()->count();
    recIds.reserve(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        recIds.push_back(list()->itemRecId(row));
    }
    std::string bytes;
    FileStatus status;
    {
        RecordLoopFeedback feedback(QStringLiteral("Exporting file..."), n,
                                    BusyFrames::forTotal(n));
        status =
            buildPhoneExport(*table_, recIds, recordNumbers(), dialog.selection(), dialog.asText(),
                             bytes, [&feedback](long done, long) { feedback.recordDone(done); });
    }
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    if (!writeExportFile(FileSystem::posix(), path.toStdString(), bytes).ok()) {
        inform(QString::fromLatin1(kCommandFailed));
    }
}

void CPhones::importFile() {
    CPhoneImportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString source = chooseFile(FileDialog::Open, QStringLiteral("Select File to Import:"),
                                      QString(), kTextFilters, this);
    if (source.isEmpty()) {
        return;
    }
    FileSystem& fs = FileSystem::posix();
    std::string bytes;
    const FileStatus read = readWholeFile(fs, source.toStdString(), &bytes, kMaxImportBytes);
    if (read.code == FileStatus::Code::TooLarge) {
        inform(QStringLiteral("Not enough memory to import this file."));
        return;
    }
    if (!read.ok()) {
        inform(QString::fromLatin1(kCommandFailed));
        return;
    }
    std::string text = readDosText(bytes);
    std::string().swap(bytes);

    std::string folder;
    FileStatus named = WorkingFolder::current().path(&folder);
    WorkingCopyName temp;
    if (named.ok()) {
        temp = nameWorkingCopy(fs, kPhoneKind, CListDoc::workingCopyCounter(), folder);
        named = temp.status;
    }
    if (!named.ok()) {
        inform(QString::fromStdString(named.message));
        return;
    }
    // The temporary pair goes whatever happens below.
    struct Cleanup {
        FileSystem& fs;
        const WorkingCopyName& name;
        ~Cleanup() { removeWorkingCopy(fs, name.pair, name.tempName); }
    } cleanup{fs, temp};

    PhoneTable table(temp.pair.table);
    ImportCounts counts;
    FileStatus status;
    {
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."),
                                    static_cast<long>(text.size()), BusyFrames::withStep(5));
        const std::string& delimiters = dialog.delimiters();
        status =
            importPhoneText(text, dialog.selection(), delimiters[0], delimiters[1], table, counts,
                            [&feedback](long done, long) { feedback.recordDone(done); });
    }
    std::string().swap(text);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }

    const QString target = chooseFile(FileDialog::Save, QStringLiteral("Save Imported File To:"),
                                      QStringLiteral("phonetmp.phn"), kPhoneFilters, this);
    if (target.isEmpty()) {
        return;
    }
    const std::string header = importedPhoneHeader(CListDoc::fileVersion().toStdString(),
                                                   static_cast<std::int32_t>(counts.added + 1),
                                                   CListDoc::creationTimeNow());
    if (!saveImportedDirectory(fs, target.toStdString(), header, temp.pair).ok()) {
        return;  // the chosen file could not be made; the open directory is unchanged
    }
    inform(
        QString::asprintf("There were %6ld records imported.\nThere were %6ld bad "
                          "records.",
                          counts.added, counts.bad));
}

void CPhones::mergeFile() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const QString source = chooseFile(FileDialog::Open, QStringLiteral("Select file to merge:"),
                                      QString(), kPhoneFilters, this);
    if (source.isEmpty()) {
        return;
    }
    const TablePair working{doc->workingTablePath(), doc->workingIndexPath()};
    MergeResult result;
    {
        std::unique_ptr<RecordLoopFeedback> feedback;
        auto open = [&feedback](long total) {
            if (!feedback) {
                feedback = std::make_unique<RecordLoopFeedback>(QStringLiteral("Merging file..."),
                                                                total, BusyFrames::forTotal(total));
            }
        };
        MergeSteps steps;
        steps.record = [&](long done, long total) {
            open(total);
            feedback->recordDone(done);
        };
        steps.reindexing = [&] {
            open(0);
            feedback->dialog().setText(QStringLiteral("Reindexing file..."));
        };
        result = mergePhoneDirectory(FileSystem::posix(), source.toStdString(), working,
                                     doc->nextRecordId(), CListDoc::workingCopyCounter(), steps);
    }
    if (!result.status.ok()) {
        reportFailure(result.status);
        return;
    }
    while (doc->nextRecordId() < result.nextRecordId) {
        doc->takeNextRecordId();
    }
    find_ = PhoneFindSettings{};
    clearDetails();
    startList();
    refresh();
    document()->setModified(true);
}

}  // namespace ledgerly
