/*
 * Implements the telephone directory window. A PhoneForm fills the window, and its buttons and the
 * list's double-click lead to add, edit, find, list, print and dial. Menu commands arrive through
 * onCommand and onUpdateCommand, which try the printing commands first. onInitialUpdate builds the
 * PhoneTable and copies options and dial settings from the document; until then table_ is null and
 * the record and print commands do nothing. Changed options and dial settings are written back to
 * the document, which is then marked modified.
 */
#include "phones/phone_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "phones/dial_settings_dlg.h"
#include "phones/phone_dialer.h"
#include "phones/phone_doc.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_form.h"
#include "phones/phone_ids.h"
#include "phones/phone_list_line.h"
#include "phones/phone_prefs_dlg.h"
#include "platform/application.h"
#include "platform/document.h"
#include "platform/serial_port.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = phone_ids;

CPhones::CPhones(Document* document, QWidget* parent)
    : ListWindow(document, parent), form_(new PhoneForm(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    // Connects the button with the given id to a member slot of this window.
    auto click = [this](int id, void (CPhones::*slot)()) {
        connect(form_->button(id), &QPushButton::clicked, this, slot);
    };
    click(ids::AddButton, &CPhones::add);
    click(ids::DeleteButton, &CPhones::deleteSelected);
    click(ids::FindButton, &CPhones::find);
    click(ids::ListButton, &CPhones::switchList);
    click(ids::CloseButton, &CPhones::closeWindow);
    // The Print button prints in the last print mode, without a preview, and ignores whether
    // anything was printed.
    connect(form_->button(ids::PrintButton), &QPushButton::clicked, this, [this] { print(false); });
    for (int id : {ids::DialHome, ids::DialWork, ids::DialFax}) {
        connect(form_->button(id), &QPushButton::clicked, this, [this, id] {
            // Maps each dial button to the detail field whose text is dialled; any id other than
            // DialHome and DialWork dials Fax.
            dial(id == ids::DialHome   ? ids::HomePhone
                 : id == ids::DialWork ? ids::WorkPhone
                                       : ids::Fax);
        });
    }

    setList(form_->list());
    setListButton(form_->button(ids::ListButton));
    connect(list(), &QAbstractItemView::doubleClicked, this, [this] { edit(); });
    // Every mouse move over the view refreshes the counts of the status line.
    trackMouse();
}

CPhones::~CPhones() = default;

CPhoneDoc* CPhones::phoneDoc() const {
    // Null when the document is not a CPhoneDoc, so callers check before use.
    return dynamic_cast<CPhoneDoc*>(document());
}

ListOrder CPhones::listOrder() const {
    return PhoneTable::listOrder(options_);
}

void CPhones::showRecord(const ListRecord& record) {
    PhoneTable::readEntry(record, current_);
    form_->showDetails(current_);
}

void CPhones::clearRecord() {
    current_ = PhoneEntry{};
    form_->showDetails(current_);
}

void CPhones::clearDetails() {
    clearRecord();
    refresh();
}

void CPhones::updateControls(bool any, bool found) {
    form_->button(ids::DeleteButton)->setVisible(any);
    form_->button(ids::PrintButton)->setVisible(any);
    form_->button(ids::FindButton)->setVisible(any);
    // List shows only when there are entries and a find has found some.
    form_->button(ids::ListButton)->setVisible(any && found);
}

void CPhones::onInitialUpdate() {
    keepFrameSize(QSize(kWidth, kHeight));
    if (CPhoneDoc* doc = phoneDoc()) {
        // A document not yet saved has no path, so its title names the table.
        const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
        table_ = std::make_unique<PhoneTable>(*doc, name.toStdString());
        options_ = doc->optionString();
        dialSettings_ = doc->header().dialSettings;
        dialPrefix_ = doc->header().dialPrefix;
    }
    // Created here and again in dial if it is missing.
    port_ = std::make_unique<SerialPort>();
    find_ = PhoneFindSettings{};
    startList();
}

void CPhones::add() {
    if (!canAddRecord()) {
        return;
    }
    CPhoneEntryDlg dialog(current_, CPhoneEntryDlg::Mode::Add, this);
    // Without a table nothing is appended, even after the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted || !table_) {
        return;
    }
    CPhoneDoc* doc = phoneDoc();
    PhoneEntry entry = dialog.entry();
    // The id is only read here and consumed after the append succeeds, so a failed append leaves
    // it free. Example: with next id 12 the entry gets 12, and only a good append moves the
    // document on to 13. Without a phone document the id is 0.
    entry.recId = doc != nullptr ? doc->nextRecordId() : 0;
    const FileStatus status = table_->append(entry);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    if (doc != nullptr) {
        doc->takeNextRecordId();
    }
    current_ = entry;
    // Shown as the table holds it, without reading it back.
    current_.storedForm();
    form_->showDetails(current_);
    recordAdded();
}

void CPhones::edit() {
    // A row below 0 means no row is selected.
    const int row = list()->currentRow();
    if (row < 0 || !table_) {
        return;
    }
    PhoneEntry entry;
    // recordOfRow reads the row's record into entry and returns its record number; a number of 0
    // or less means nothing is edited.
    const std::int32_t recNo =
        recordOfRow(row, [&entry](const ListRecord& r) { PhoneTable::readEntry(r, entry); });
    if (recNo <= 0) {
        return;
    }
    current_ = entry;
    CPhoneEntryDlg dialog(current_, CPhoneEntryDlg::Mode::Edit, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    PhoneEntry changed = dialog.entry();
    // The changed entry overwrites the record at recNo.
    const FileStatus status = table_->update(changed, recNo);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    current_ = changed;
    form_->showDetails(current_);
    recordEdited(recNo);
}

void CPhones::find() {
    // showFindResult receives whether the dialog was accepted, together with find_'s query and
    // text.
    clearDetails();
    CPhoneFindDlg dialog(find_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    showFindResult(accepted, find_.query, find_.text);
}

void CPhones::preferences() {
    CPhonePrefsDlg dialog(options_, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    options_ = dialog.options();
    if (CPhoneDoc* doc = phoneDoc()) {
        doc->setOptionString(options_);
    }
    document()->setModified(true);
    // Refills the list with the current find query when a find has found entries, and with no
    // query otherwise.
    fillList(foundCount() != 0 ? findQuery() : std::string());
}

void CPhones::editDialSettings() {
    CDialSettingsDlg dialog(dialSettings_, dialPrefix_, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    dialSettings_ = dialog.settings();
    dialPrefix_ = dialog.prefix();
    if (CPhoneDoc* doc = phoneDoc()) {
        doc->header().dialSettings = dialSettings_;
        doc->header().dialPrefix = dialPrefix_;
    }
    document()->setModified(true);
}

void CPhones::dial(int id) {
    // Detail fields are found by an object name equal to the decimal field id; a missing field
    // dials an empty number.
    const auto* field = form_->findChild<QLineEdit*>(QString::number(id));
    const QString number = field != nullptr ? field->text() : QString();
    const DialChoices choices = parseDialSettings(dialSettings_);
    Application* app = Application::instance();
    // Without an application instance, the profile is read from the settings path.
    const QString device = portDevice(
        app != nullptr ? app->profile() : ProfileFile(ProfileFile::settingsPath()), choices.port);
    if (!port_) {
        port_ = std::make_unique<SerialPort>();
    }
    // Messages raised while dialling are shown through inform; the two failure outcomes get their
    // own message after the call.
    const DialOutcome outcome =
        dialNumber(*port_, device, choices, QString::fromStdString(dialPrefix_), number,
                   [this](const QString& message) { inform(message); });
    if (outcome == DialOutcome::PortFailed) {
        inform(QStringLiteral("Unable to open communication port."));
    } else if (outcome == DialOutcome::TooLong) {
        inform(QStringLiteral("The dialing prefix and the number together have more "
                              "than %1 characters, which the modem cannot take.\n"
                              "Shorten the prefix in Dial Settings and try again.")
                   .arg(kDialTextLimit));
    }
}

bool CPhones::onCommand(int id) {
    if (onPrintCommand(id)) {
        return true;
    }
    // Every id handled here returns true; unknown ids go on to View.
    switch (id) {
        case ids::Add:
            add();
            return true;
        case ids::Edit:
            edit();
            return true;
        case ids::Delete:
            deleteSelected();
            return true;
        case ids::Find:
            find();
            return true;
        case ids::ShowList:
            switchList();
            return true;
        case ids::Preferences:
        case ids::PreferencesToolbar:
            preferences();
            return true;
        case ids::Export:
            exportFile();
            return true;
        case ids::Import:
            importFile();
            return true;
        case ids::Merge:
            mergeFile();
            return true;
        case ids::DialSettings:
            editDialSettings();
            return true;
        case ids::ExportVCard:
            exportVCard();
            return true;
        case ids::ImportVCard:
            importVCard();
            return true;
        case ids::ExportCsv:
            exportCsv();
            return true;
        case ids::ImportCsv:
            importCsv();
            return true;
        default:
            return View::onCommand(id);
    }
}

bool CPhones::onUpdateCommand(int id, CommandState& state) {
    if (onUpdatePrintCommand(id, state)) {
        return true;
    }
    switch (id) {
        case ids::Delete:
        case ids::Find:
        case ids::Export:
        case ids::ExportVCard:
        case ids::ExportCsv:
            // Commands that need entries are enabled only when the list holds some.
            state.enabled = listCount() != 0;
            return true;
        case ids::ShowList:
            state.enabled = foundCount() != 0;
            return true;
        case ids::Add:
        case ids::Edit:
        case ids::Preferences:
        case ids::PreferencesToolbar:
        case ids::Import:
        case ids::Merge:
        case ids::DialSettings:
        case ids::ImportVCard:
        case ids::ImportCsv:
            state.enabled = true;
            return true;
        default:
            return View::onUpdateCommand(id, state);
    }
}

}  // namespace ledgerly
