// The telephone window's vCard and CSV commands: dialogs, file choosers, progress and the import
// summary around the functions of phone_contacts.h.
#include "phones/phone_contacts.h"
#include "phones/phone_doc.h"
#include "phones/phone_view.h"
#include "platform/file_dialog.h"
#include "store/contact_dialogs.h"
#include "store/exchange_format.h"
#include "store/list_doc.h"
#include "store/record_list_box.h"
#include "store/record_loop_feedback.h"

namespace ledgerly {

namespace {

const QString kVCardFilters = QStringLiteral("vCard Files (*.vcf *.vcard);;All Files (*)");
const QString kCsvFilters = QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*)");

using BuildFile = std::function<FileStatus(PhoneTable&, const std::vector<std::int32_t>&,
                                           const std::vector<std::int32_t>&, std::string&,
                                           const ExchangeProgress&)>;

// The export of the listed entries to a file the user names: build writes the file's bytes.
void exportListed(CPhones& view, PhoneTable& table, const std::vector<std::int32_t>& recIds,
                  const std::vector<std::int32_t>& recNos, const QString& caption,
                  const QString& proposed, const QString& filters, const BuildFile& build,
                  const std::function<void(const FileStatus&)>& fail) {
    const QString path = FileDialog::choose(FileDialog::Save, caption, proposed, filters, &view);
    if (path.isEmpty()) {
        return;
    }
    const long n = static_cast<long>(recIds.size());
    std::string bytes;
    FileStatus status;
    {
        RecordLoopFeedback feedback(QStringLiteral("Exporting file..."), n,
                                    BusyFrames::forTotal(n));
        status = build(table, recIds, recNos, bytes,
                       [&feedback](long done, long) { feedback.recordDone(done); });
    }
    if (status.ok()) {
        status = writeExportFile(FileSystem::posix(), path.toStdString(), bytes);
    }
    fail(status);
}

}  // namespace

void CPhones::exportVCard() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    VCardExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const VCardVersion version = dialog.version();
    exportListed(
        *this, *table_, listedRecIds(), recordNumbers(), QStringLiteral("Export vCard to:"),
        QString::fromStdString(proposeExportName(document()->title().toStdString(), ".vcf")),
        kVCardFilters,
        [version](PhoneTable& t, const auto& ids, const auto& nos, std::string& out,
                  const ExchangeProgress& progress) {
            return buildPhoneVCards(t, ids, nos, version, out, progress);
        },
        [this](const FileStatus& st) { reportFailure(st); });
}

void CPhones::exportCsv() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    exportListed(
        *this, *table_, listedRecIds(), recordNumbers(), QStringLiteral("Export CSV to:"),
        QString::fromStdString(proposeExportName(document()->title().toStdString(), ".csv")),
        kCsvFilters, buildPhoneCsv, [this](const FileStatus& st) { reportFailure(st); });
}

void CPhones::importVCard() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const QString source =
        FileDialog::choose(FileDialog::Open, QStringLiteral("Select vCard File to Import:"),
                           QString(), kVCardFilters, this);
    std::string bytes;
    if (source.isEmpty() || !readImportFile(source, &bytes)) {
        return;
    }
    ContactImport result;
    {
        const long total = static_cast<long>(bytes.size());
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."), total,
                                    BusyFrames::withStep(5));
        result = importPhoneVCards(FileSystem::posix(), bytes,
                                   {doc->workingTablePath(), doc->workingIndexPath()},
                                   doc->nextRecordId(), CListDoc::workingCopyCounter(),
                                   [&feedback](long done, long) { feedback.recordDone(done); });
    }
    finishContactImport(result);
}

void CPhones::importCsv() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const QString source =
        FileDialog::choose(FileDialog::Open, QStringLiteral("Select CSV File to Import:"),
                           QString(), kCsvFilters, this);
    std::string bytes;
    if (source.isEmpty() || !readImportFile(source, &bytes)) {
        return;
    }
    const std::string text = csv::decode(bytes);
    std::string().swap(bytes);
    CsvMappingDlg dialog(text, phoneCsvFields(), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    ContactImport result;
    {
        const long total = static_cast<long>(text.size());
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."), total,
                                    BusyFrames::withStep(5));
        result = importPhoneCsv(FileSystem::posix(), text, dialog.mapping(),
                                {doc->workingTablePath(), doc->workingIndexPath()},
                                doc->nextRecordId(), CListDoc::workingCopyCounter(),
                                [&feedback](long done, long) { feedback.recordDone(done); });
    }
    finishContactImport(result);
}

void CPhones::finishContactImport(const ContactImport& result) {
    if (!result.status.ok()) {
        reportFailure(FileStatus::error(result.status.code,
                                        "Nothing was imported. " + result.status.message));
        return;
    }
    if (result.summary.imported > 0) {
        showAddedEntries(result.nextRecordId);
    }
    inform(QString::fromStdString(importSummaryText(result.summary, "contacts")));
}

}  // namespace ledgerly
