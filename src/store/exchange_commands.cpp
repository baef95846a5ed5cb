/*
 * Runs a list window's Export, Import and Merge commands around a kind's exchange functions.
 * Export collects the listed RECIDs, asks for a file, builds the bytes under a progress window and
 * writes them. Import reads the chosen file whole, fills a temporary pair reserved in the working
 * folder and saves it as a new document, removing the pair on every return once it is named. Merge
 * gets the document's writable pair, merges into it and moves the document's next RECID past the
 * merged records.
 */
#include "store/exchange_commands.h"

#include <ctime>
#include <memory>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/print/printer_setup.h"
#include "store/default_printer.h"
#include "store/document_files.h"
#include "store/exchange_dialogs.h"
#include "store/exchange_format.h"
#include "store/list_doc.h"
#include "store/list_window.h"
#include "store/record_list_box.h"
#include "store/record_loop_feedback.h"
#include "store/working_folder.h"

namespace ledgerly::exchange_commands {

namespace {

const QString kTextFilters = QStringLiteral("Text Files (*.txt);;All Files (*)");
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

void inform(QWidget* parent, const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), parent);
}

}  // namespace

std::vector<std::int32_t> listedRecIds(const RecordListBox& list) {
    std::vector<std::int32_t> recIds;
    recIds.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) {
        recIds.push_back(list.itemRecId(row));
    }
    return recIds;
}

FileStatus buildWithProgress(long rows, const Build& build, std::string& out) {
    RecordLoopFeedback feedback(QStringLiteral("Exporting file..."), rows,
                                BusyFrames::forTotal(rows));
    // The second progress argument, the total, is ignored because the feedback got rows when it
    // was built.
    return build(out, [&feedback](long done, long) { feedback.recordDone(done); });
}

void exportListed(QWidget* parent, const QString& documentTitle, long rows, const Build& build,
                  const Report& report) {
    const std::string proposed = proposeExportName(documentTitle.toStdString());
    const QString path = chooseFile(FileDialog::Save, QStringLiteral("Export to:"),
                                    QString::fromStdString(proposed), kTextFilters, parent);
    if (path.isEmpty()) {
        return;
    }
    std::string bytes;
    // The bytes are built only after a path is chosen. A build failure goes to report, while a
    // write failure shows only a generic message.
    const FileStatus status = buildWithProgress(rows, build, bytes);
    if (!status.ok()) {
        report(status);
        return;
    }
    if (!writeExportFile(FileSystem::posix(), path.toStdString(), bytes).ok()) {
        inform(parent, QStringLiteral("Command failed."));
    }
}

void importFile(QWidget* parent, const ImportKind& kind, const Report& report) {
    const QString source = chooseFile(FileDialog::Open, QStringLiteral("Select File to Import:"),
                                      QString(), kTextFilters, parent);
    if (source.isEmpty()) {
        return;
    }
    FileSystem& fs = FileSystem::posix();
    std::string bytes;
    // The read is capped at kMaxImportBytes (1 GiB), and TooLarge is told apart from other
    // failures so the user sees the memory message.
    const FileStatus read = readWholeFile(fs, source.toStdString(), &bytes, kMaxImportBytes);
    if (read.code == FileStatus::Code::TooLarge) {
        inform(parent, QStringLiteral("Not enough memory to import this file."));
        return;
    }
    if (!read.ok()) {
        inform(parent, QStringLiteral("Command failed."));
        return;
    }
    // Swapping with an empty string releases the raw bytes, which clear() need not do, so only the
    // decoded text is held through the import.
    std::string text = readDosText(bytes);
    std::string().swap(bytes);

    std::string folder;
    // A working-folder failure and a naming failure share one exit, since named carries whichever
    // status failed first.
    FileStatus named = WorkingFolder::current().path(&folder);
    WorkingCopyName temp;
    if (named.ok()) {
        temp = nameWorkingCopy(fs, *kind.kind, CListDoc::workingCopyCounter(), folder);
        named = temp.status;
    }
    if (!named.ok()) {
        inform(parent, QString::fromStdString(named.message));
        return;
    }
    // The temporary pair goes whatever happens below.
    struct Cleanup {
        FileSystem& fs;
        const WorkingCopyName& name;
        // This runs on every return from here on, including after a successful save, and it reads
        // temp's names through the reference at that moment.
        ~Cleanup() { removeWorkingCopy(fs, name.pair, name.tempName); }
    } cleanup{fs, temp};

    ImportCounts counts;
    FileStatus status;
    {
        // The total is the text's size, so the import's done values count against bytes. The block
        // ends the feedback's lifetime before any later message or chooser.
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."),
                                    static_cast<long>(text.size()), BusyFrames::withStep(5));
        status = kind.import(text, temp.pair.table, counts,
                             [&feedback](long done, long) { feedback.recordDone(done); });
    }
    std::string().swap(text);
    if (!status.ok()) {
        report(status);
        return;
    }

    const QString target = chooseFile(FileDialog::Save, QStringLiteral("Save Imported File To:"),
                                      kind.savedName, kind.filters, parent);
    if (target.isEmpty()) {
        return;
    }
    // The next RECID is one past the imported records, which are numbered from 1; 40 added gives
    // 41.
    const std::string header =
        kind.header(static_cast<std::int32_t>(counts.added + 1), CListDoc::creationTimeNow());
    if (!saveImportedDocument(fs, *kind.kind, target.toStdString(), header, temp.pair).ok()) {
        return;  // the chosen file could not be made; the open document is unchanged
    }
    // Each %6ld pads its count to six characters, so 40 added shows as "There were     40 records
    // imported.".
    inform(parent, QString::asprintf("There were %6ld records imported.\nThere were %6ld bad "
                                     "records.",
                                     counts.added, counts.bad));
}

std::optional<MergeResult> mergeFile(QWidget* parent, const QString& filters, const Merge& merge,
                                     const Report& report) {
    const QString source = chooseFile(FileDialog::Open, QStringLiteral("Select file to merge:"),
                                      QString(), filters, parent);
    if (source.isEmpty()) {
        return std::nullopt;
    }
    MergeResult result;
    {
        // Whichever step comes first creates the feedback with that step's total; if reindexing
        // comes first, the total is 0.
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
        result = merge(source.toStdString(), steps);
    }
    // The progress window's owner ended with the block above, before any failure is reported.
    if (!result.status.ok()) {
        report(result.status);
        return std::nullopt;
    }
    return result;
}

void exportCommand(ListWindow& window, ExportDlg& dialog, const BuildListed& build) {
    // With an empty list the || short-circuits, so the dialog never opens.
    if (window.list()->count() == 0 || dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The RECIDs are gathered once, and the build lambda captures them and the dialog by
    // reference; both live until exportListed returns.
    const std::vector<std::int32_t> recIds = listedRecIds(*window.list());
    exportListed(
        &window, window.document()->title(), static_cast<long>(recIds.size()),
        [&](std::string& out, const ExchangeProgress& progress) {
            return build(recIds, window.recordNumbers(), dialog.selection(), dialog.asText(), out,
                         progress);
        },
        [&window](const FileStatus& st) { window.reportFailure(st); });
}

void importCommand(ListWindow& window, ImportDlg& dialog, const ImportCommand& command) {
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The lambdas capture these copies by reference, and they stay valid because importFile
    // finishes before this function returns.
    const std::string selection = dialog.selection();
    const std::string delimiters = dialog.delimiters();
    ImportKind kind{command.kind, command.savedName, command.filters,
                    [&](std::string_view text, const std::string& tablePath, ImportCounts& counts,
                        const ExchangeProgress& progress) {
                        // delimiters[0] is the field delimiter and delimiters[1] the record
                        // delimiter, so the dialog must give at least two characters.
                        return command.import(text, tablePath, selection, delimiters[0],
                                              delimiters[1], counts, progress);
                    },
                    [&](std::int32_t next, std::uint32_t created) {
                        // The fonts File > New would give, for the program's printer.
                        const DefaultPrinter printer = queryDefaultPrinter();
                        return command.header(
                            CListDoc::fileVersion().toStdString(), next, created,
                            printer.status.ok() ? printer.dotsPerInchY : PrinterSetup::kBuiltInDpi);
                    }};
    importFile(&window, kind, [&window](const FileStatus& st) { window.reportFailure(st); });
}

bool mergeCommand(ListWindow& window, const QString& filters, MergeDocument merge) {
    // The list files behind the framework document: one object derives from both.
    auto* doc = dynamic_cast<CListDoc*>(window.document());
    // A document that is not a CListDoc cannot take a merge, and false tells the window that
    // nothing changed.
    if (doc == nullptr) {
        return false;
    }
    const std::optional<MergeResult> result = mergeFile(
        &window, filters,
        [&](const std::string& path, const MergeSteps& steps) {
            // The one gate for writes: the working copy is made here if it is not yet.
            TablePair working;
            engine::Env* env = nullptr;
            if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
                // On failure the document's current next RECID comes back unchanged with a third
                // member of 0, and mergeFile reports the status.
                return MergeResult{st, doc->nextRecordId(), 0};
            }
            return merge(FileSystem::posix(), path, working, doc->nextRecordId(),
                         CListDoc::workingCopyCounter(), steps);
        },
        [&window](const FileStatus& st) { window.reportFailure(st); });
    if (!result) {
        return false;
    }
    // With the document at 41 and the merge ending at 45, takeNextRecordId is called until the
    // document reaches 45; a lower merged value changes nothing.
    while (doc->nextRecordId() < result->nextRecordId) {
        doc->takeNextRecordId();
    }
    // The document is marked modified only after a successful merge, since a cancelled or failed
    // one has already returned false.
    doc->setModified(true);
    return true;
}

}  // namespace ledgerly::exchange_commands
