// The telephone window's vCard and CSV commands: the version dialog and the functions of
// phone_contacts.h run by the shared contact commands.
#include "phones/phone_contacts.h"
#include "phones/phone_doc.h"
#include "phones/phone_view.h"
#include "store/contact_commands.h"
#include "store/contact_dialogs.h"
#include "store/list_doc.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace {

// The file-dialog filters shared by vCard export and import.
const QString kVCardFilters = QStringLiteral("vCard Files (*.vcf *.vcard);;All Files (*)");

}  // namespace

void CPhones::exportContacts(const QString& caption, const char* extension, const QString& filters,
                             const BuildContacts& build) {
    // The count of listed entries goes to the shared command; failures are shown through
    // reportFailure.
    contact_commands::exportListed(this, caption, document()->title(), extension, filters,
                                   list()->count(), build,
                                   [this](const FileStatus& st) { reportFailure(st); });
}

void CPhones::exportVCard() {
    // With no table or no listed entries there is nothing to export.
    if (!table_ || list()->count() == 0) {
        return;
    }
    VCardExportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The build lambda captures dialog, recIds and documentId by reference, so it must run before
    // this function returns.
    const std::vector<std::int32_t> recIds = exchange_commands::listedRecIds(*list());
    // The document's creation time goes to the vCards as documentId; it is 0 without a phone
    // document.
    const std::uint32_t documentId = phoneDoc() != nullptr ? phoneDoc()->creationTime() : 0;
    exportContacts(QStringLiteral("Export vCard to:"), ".vcf", kVCardFilters,
                   [&](std::string& out, const ExchangeProgress& progress) {
                       return buildPhoneVCards(*table_, recIds, recordNumbers(), dialog.version(),
                                               out, progress, documentId);
                   });
}

void CPhones::exportCsv() {
    if (!table_ || list()->count() == 0) {
        return;
    }
    const std::vector<std::int32_t> recIds = exchange_commands::listedRecIds(*list());
    exportContacts(QStringLiteral("Export CSV to:"), ".csv", contact_commands::kCsvFilters,
                   [&](std::string& out, const ExchangeProgress& progress) {
                       return buildPhoneCsv(*table_, recIds, recordNumbers(), out, progress);
                   });
}

void CPhones::importVCard() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const std::optional<std::string> bytes = contact_commands::readChosenFile(
        this, QStringLiteral("Select vCard File to Import:"), kVCardFilters,
        [this](const FileStatus& st) { reportFailure(st); });
    if (!bytes) {
        return;
    }
    // Progress is measured against the file's size in bytes.
    finishContactImport(contact_commands::runImport(
        static_cast<long>(bytes->size()), [&](const ExchangeProgress& progress) {
            TablePair working;
            engine::Env* env = nullptr;
            // The import writes into the document's writable table pair; if that cannot be had,
            // the result carries the failure, no entries and the unchanged next id.
            if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
                return ContactImport{st, {}, doc->nextRecordId()};
            }
            // New entries are numbered from the document's next record id.
            return importPhoneVCards(FileSystem::posix(), *bytes, working, doc->nextRecordId(),
                                     CListDoc::workingCopyCounter(), progress);
        }));
}

void CPhones::importCsv() {
    CPhoneDoc* doc = phoneDoc();
    if (doc == nullptr) {
        return;
    }
    const std::optional<ContactImport> result = contact_commands::importCsv(
        this, phoneCsvFields(),
        [&](std::string_view text, const CsvMapping& mapping, const ExchangeProgress& progress) {
            TablePair working;
            engine::Env* env = nullptr;
            if (FileStatus st = doc->writablePair(&working, &env); !st.ok()) {
                return ContactImport{st, {}, doc->nextRecordId()};
            }
            return importPhoneCsv(FileSystem::posix(), text, mapping, working, doc->nextRecordId(),
                                  CListDoc::workingCopyCounter(), progress);
        },
        [this](const FileStatus& st) { reportFailure(st); }, phoneCsvNotesField());
    // Only a returned result is finished and shown.
    if (result) {
        finishContactImport(*result);
    }
}

void CPhones::finishContactImport(const ContactImport& result) {
    contact_commands::finishImport(
        this, result, "contacts", [this](const FileStatus& st) { reportFailure(st); },
        [this, &result] {
            CPhoneDoc* doc = phoneDoc();
            // Raises the document's counter one step at a time up to the import's next id.
            // Example: 10 and 13 give three takes; a counter already at or past 13 is left alone.
            while (doc->nextRecordId() < result.nextRecordId) {
                doc->takeNextRecordId();
            }
            // The find is reset and the list rebuilt so that the imported entries are listed.
            find_ = PhoneFindSettings{};
            clearDetails();
            startList();
            refresh();
            document()->setModified(true);
        });
}

}  // namespace ledgerly
