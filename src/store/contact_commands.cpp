/*
 * Runs the contact export and import commands. A file dialog picks the path, the bytes are built
 * or read whole, and a RecordLoopFeedback shows progress while the caller's build or import
 * callback runs. Failures go to the caller's report callback. A CSV import goes through file
 * choice, the mapping dialog, decoding and runImport, and finishImport turns the result into a
 * summary message.
 */
#include "store/contact_commands.h"

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "store/contact_dialogs.h"
#include "store/exchange_format.h"
#include "store/list_exchange.h"
#include "store/record_loop_feedback.h"

namespace ledgerly::contact_commands {

namespace {

// Files to import are read whole; beyond this the program would not hold them and the table.
constexpr std::size_t kMaxContactsBytes = std::size_t{1} << 30;

// An information box with a single Ok button, shown over parent.
void inform(QWidget* parent, const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), parent);
}

}  // namespace

void exportListed(QWidget* parent, const QString& caption, const QString& documentTitle,
                  const char* extension, const QString& filters, long rows, const Build& build,
                  const Report& report) {
    const std::string proposed = proposeExportName(documentTitle.toStdString(), extension);
    const QString path = FileDialog::choose(FileDialog::Save, caption,
                                            QString::fromStdString(proposed), filters, parent);
    // An empty path means the dialog was cancelled, so nothing is built or written.
    if (path.isEmpty()) {
        return;
    }
    std::string bytes;
    // The file is written only when building succeeded; report receives the status either way,
    // success included.
    FileStatus status = exchange_commands::buildWithProgress(rows, build, bytes);
    if (status.ok()) {
        status = writeExportFile(FileSystem::posix(), path.toStdString(), bytes);
    }
    report(status);
}

std::optional<std::string> readChosenFile(QWidget* parent, const QString& caption,
                                          const QString& filters, const Report& report) {
    const QString source =
        FileDialog::choose(FileDialog::Open, caption, QString(), filters, parent);
    if (source.isEmpty()) {
        return std::nullopt;
    }
    std::string bytes;
    const FileStatus read =
        readWholeFile(FileSystem::posix(), source.toStdString(), &bytes, kMaxContactsBytes);
    // A file above 1 GiB gets its own memory message instead of going to report.
    if (read.code == FileStatus::Code::TooLarge) {
        inform(parent, QStringLiteral("Not enough memory to import this file."));
        return std::nullopt;
    }
    if (!read.ok()) {
        report(read);
        return std::nullopt;
    }
    return bytes;
}

ContactImport runImport(long total, const Import& import) {
    RecordLoopFeedback feedback(QStringLiteral("Importing file..."), total,
                                BusyFrames::withStep(5));
    // Progress follows the done count the import passes; the total it passes is ignored in favour
    // of the one given here.
    return import([&feedback](long done, long) { feedback.recordDone(done); });
}

std::optional<ContactImport> importCsv(QWidget* parent, const CsvFieldList& fields,
                                       const ImportCsv& import, const Report& report,
                                       int notesField) {
    std::optional<std::string> bytes =
        readChosenFile(parent, QStringLiteral("Select CSV File to Import:"), kCsvFilters, report);
    if (!bytes) {
        return std::nullopt;
    }
    CsvMappingDlg dialog(*bytes, fields, notesField, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // With automatic encoding the raw bytes are moved into the decoder; otherwise they are decoded
    // with the encoding chosen in the dialog.
    const std::string text = dialog.mapping().encoding == CsvEncoding::Auto
                                 ? csv::decodeMoved(std::move(*bytes))
                                 : csv::decode(*bytes, dialog.mapping().encoding);
    // Frees the raw bytes before the import, so only the decoded text is held during the loop.
    bytes.reset();
    // The progress total is the decoded text's length, so the done counts from the import are
    // measured against it.
    return runImport(static_cast<long>(text.size()), [&](const ExchangeProgress& progress) {
        return import(text, dialog.mapping(), progress);
    });
}

void finishImport(QWidget* parent, const ContactImport& result, std::string_view noun,
                  const Report& report, const std::function<void()>& added) {
    if (!result.status.ok()) {
        // The failure keeps its code, and its message gets "Nothing was imported. " in front.
        report(FileStatus::error(result.status.code,
                                 "Nothing was imported. " + result.status.message));
        return;
    }
    // added runs only when at least one record was imported; the summary is shown either way.
    if (result.summary.imported > 0) {
        added();
    }
    inform(parent, QString::fromStdString(importSummaryText(result.summary, noun)));
}

}  // namespace ledgerly::contact_commands
