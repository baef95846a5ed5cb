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
// Files to import are read whole; beyond this the program would not hold them and the table.
constexpr std::size_t kMaxContactsBytes = std::size_t{1} << 30;

}  // namespace

void CPhones::exportContacts(const QString& caption, const char* extension, const QString& filters,
                             const BuildContacts& build) {
    const std::string proposed = proposeExportName(document()->title().toStdString(), extension);
    const QString path = FileDialog::choose(FileDialog::Save, caption,
                                            QString::fromStdString(proposed), filters, this);
    if (path.isEmpty()) {
        return;
    }
    const long n = list()->count();
    std::string bytes;
    FileStatus status;
    {
        RecordLoopFeedback feedback(QStringLiteral("Exporting file..."), n,
                                    BusyFrames::forTotal(n));
        status = build(bytes, [&feedback](long done, long) { feedback.recordDone(done); });
    }
    if (status.ok()) {
        status = writeExportFile(FileSystem::posix(), path.toStdString(), bytes);
    }
    reportFailure(status);
}

void CPhones::exportVCard() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    VCardExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<std::int32_t> recIds;
    for (int row = 0; row < list()->count(); ++row) {
        recIds.push_back(list()->itemRecId(row));
    }
    exportContacts(QStringLiteral("Export vCard to:"), ".vcf", kVCardFilters,
                   [&](std::string& out, const ExchangeProgress& progress) {
                       return buildPhoneVCards(*table_, recIds, recordNumbers(), dialog.version(),
                                               out, progress);
                   });
}

void CPhones::exportCsv() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    std::vector<std::int32_t> recIds;
    for (int row = 0; row < list()->count(); ++row) {
        recIds.push_back(list()->itemRecId(row));
    }
    exportContacts(QStringLiteral("Export CSV to:"), ".csv", kCsvFilters,
                   [&](std::string& out, const ExchangeProgress& progress) {
                       return buildPhoneCsv(*table_, recIds, recordNumbers(), out, progress);
                   });
}

bool CPhones::readContactsFile(const QString& path, std::string* bytes) {
    const FileStatus read =
        readWholeFile(FileSystem::posix(), path.toStdString(), bytes, kMaxContactsBytes);
    if (read.code == FileStatus::Code::TooLarge) {
        inform(QStringLiteral("Not enough memory to import this file."));
        return false;
    }
    reportFailure(read);
    return read.ok();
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
    if (source.isEmpty() || !readContactsFile(source, &bytes)) {
        return;
    }
    TablePair working;
    engine::Env* env = nullptr;
    if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
        reportFailure(st);
        return;
    }
    ContactImport result;
    {
        const long total = static_cast<long>(bytes.size());
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."), total,
                                    BusyFrames::withStep(5));
        result = importPhoneVCards(FileSystem::posix(), bytes, working, doc->nextRecordId(),
                                   CListDoc::workingCopyCounter(),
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
    if (source.isEmpty() || !readContactsFile(source, &bytes)) {
        return;
    }
    const std::string text = csv::decode(bytes);
    std::string().swap(bytes);
    CsvMappingDlg dialog(text, phoneCsvFields(), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    TablePair working;
    engine::Env* env = nullptr;
    if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
        reportFailure(st);
        return;
    }
    ContactImport result;
    {
        const long total = static_cast<long>(text.size());
        RecordLoopFeedback feedback(QStringLiteral("Importing file..."), total,
                                    BusyFrames::withStep(5));
        result = importPhoneCsv(FileSystem::posix(), text, dialog.mapping(), working,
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
        CPhoneDoc* doc = phoneDoc();
        while (doc->nextRecordId() < result.nextRecordId) {
            doc->takeNextRecordId();
        }
        find_ = PhoneFindSettings{};
        clearDetails();
        startList();
        refresh();
        document()->setModified(true);
    }
    inform(QString::fromStdString(importSummaryText(result.summary, "contacts")));
}

}  // namespace ledgerly
