/*
 * Implements the glossary window on top of ListWindow. The constructor wires the form's buttons to
 * the view's commands, onInitialUpdate creates the GlossaryTable over the document and starts the
 * list, and add, edit, find and preferences run their dialogs and write through the table.
 * current_ holds the entry the form shows, options_ the preference string that orders the list
 * lines, and find_ the Find settings, reset whenever the list restarts. onCommand and
 * onUpdateCommand route menu ids to these methods and enable the list-dependent ones only while
 * the list has lines.
 */
#include "glossary/glossary_view.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_find_dlg.h"
#include "glossary/glossary_form.h"
#include "glossary/glossary_ids.h"
#include "glossary/glossary_prefs_dlg.h"
#include "platform/command_ids.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = glossary_ids;

CGlossary::CGlossary(Document* document, QWidget* parent)
    : ListWindow(document, parent), form_(new GlossaryForm(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    // Binds one form button's clicked signal to a member slot; used for each of the six buttons
    // below.
    auto click = [this](int id, void (CGlossary::*slot)()) {
        connect(form_->button(id), &QPushButton::clicked, this, slot);
    };
    click(ids::AddButton, &CGlossary::add);
    click(ids::DeleteButton, &CGlossary::deleteSelected);
    click(ids::FindButton, &CGlossary::find);
    click(ids::ListButton, &CGlossary::switchList);
    click(ids::PrintButton, &CGlossary::printAgain);
    click(ids::CloseButton, &CGlossary::closeWindow);

    setList(form_->list());
    setListButton(form_->button(ids::ListButton));
    // Double-clicking a row opens the entry dialog; edit reads that row's record itself.
    connect(list(), &QAbstractItemView::doubleClicked, this, [this] { edit(); });
    // Every mouse move over the view refreshes the counts of the status line.
    trackMouse();
}

CGlossary::~CGlossary() = default;

CGlossaryDoc* CGlossary::glossaryDoc() const {
    // Null when the document is not a CGlossaryDoc.
    return dynamic_cast<CGlossaryDoc*>(document());
}

void CGlossary::showRecord(const ListRecord& record) {
    GlossaryTable::readEntry(record, current_);
    form_->showEntry(current_);
}

void CGlossary::clearRecord() {
    current_ = GlossaryEntry{};
    form_->showEntry(current_);
}

void CGlossary::updateControls(bool any, bool found) {
    // List appears only when both flags hold; the other three buttons follow any alone.
    form_->button(ids::DeleteButton)->setVisible(any);
    form_->button(ids::PrintButton)->setVisible(any);
    form_->button(ids::FindButton)->setVisible(any);
    form_->button(ids::ListButton)->setVisible(any && found);
}

void CGlossary::onInitialUpdate() {
    keepFrameSize(QSize(kWidth, kHeight));
    if (CGlossaryDoc* doc = glossaryDoc()) {
        // An unsaved document has no path, so its title names the table in messages.
        const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
        table_ = std::make_unique<GlossaryTable>(*doc, name.toStdString());
        options_ = doc->optionString();
    }
    // Find starts over from the defaults, which search Title only.
    find_ = GlossaryFindSettings{};
    startList();
}

void CGlossary::add() {
    if (!canAddRecord()) {
        return;
    }
    CGlossaryEntryDlg dialog(GlossaryEntry{}, CGlossaryEntryDlg::Mode::Add, this);
    if (dialog.exec() != QDialog::Accepted || !table_) {
        return;
    }
    CGlossaryDoc* doc = glossaryDoc();
    GlossaryEntry entry = dialog.entry();
    // The id is read, not taken, so a failed append does not use it up; it is taken only after the
    // append succeeds.
    entry.recId = doc != nullptr ? doc->nextRecordId() : 0;
    const FileStatus status = table_->append(entry);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    if (doc != nullptr) {
        doc->takeNextRecordId();
    }
    recordAdded();
    // Shown as the table holds it when it is listed; otherwise nothing is shown.
    current_ = entry;
    current_.storedForm();
    if (list()->currentRow() >= 0) {
        form_->showEntry(current_);
    } else {
        clearRecord();
    }
}

void CGlossary::edit() {
    const int row = list()->currentRow();
    if (row < 0 || !table_) {
        return;
    }
    GlossaryEntry entry;
    // recordOfRow maps the list row to a record number and reads that record into entry; zero or
    // less means no record was found.
    const std::int32_t recNo =
        recordOfRow(row, [&entry](const ListRecord& r) { GlossaryTable::readEntry(r, entry); });
    if (recNo <= 0) {
        return;
    }
    current_ = entry;
    CGlossaryEntryDlg dialog(current_, CGlossaryEntryDlg::Mode::Edit, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    GlossaryEntry changed = dialog.entry();
    const FileStatus status = table_->update(changed, recNo);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    clearRecord();
    recordEdited(recNo);
}

void CGlossary::find() {
    // The form is cleared and the window refreshed before the dialog opens; showFindResult then
    // gets find_'s query and text and whether the dialog was accepted.
    clearRecord();
    refresh();
    CGlossaryFindDlg dialog(find_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    showFindResult(accepted, find_.query, find_.text);
}

void CGlossary::preferences() {
    CGlossaryPrefsDlg dialog(options_, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (CGlossaryDoc* doc = glossaryDoc()) {
        doc->setOptionString(dialog.options());
        // Read back from the document rather than the dialog, so options_ matches the string the
        // document stores.
        options_ = doc->optionString();
    } else {
        options_ = dialog.options();
    }
    document()->setModified(true);
    // The list is refilled in the new order, keeping the Find filter while a Find result is shown
    // and listing all records otherwise.
    fillList(foundCount() != 0 ? findQuery() : std::string());
    clearRecord();
    refresh();
}

void CGlossary::setPrintFont() {
    if (CGlossaryDoc* doc = glossaryDoc()) {
        choosePrintFont(doc->header().printFont);
    }
}

bool CGlossary::onCommand(int id) {
    // Preferences and print font each have a menu id and a key id that run the same method.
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
        case ids::PreferencesKey:
            preferences();
            return true;
        case ids::PrintFont:
        case ids::PrintFontKey:
            setPrintFont();
            return true;
        case ids::Merge:
            mergeFile();
            return true;
        case ids::Export:
            exportFile();
            return true;
        case ids::Import:
            importFile();
            return true;
        case ids::ExportCsv:
            exportCsv();
            return true;
        case ids::ImportCsv:
            importCsv();
            return true;
        case ids::PrintGlossary:
            printGlossary();
            return true;
        case ids::DisketteLabels:
            printDisketteLabels();
            return true;
        case cmd::FilePrint:
            print(false);
            return true;
        case cmd::FilePrintPreview:
            print(true);
            return true;
        default:
            return View::onCommand(id);
    }
}

bool CGlossary::onUpdateCommand(int id, CommandState& state) {
    switch (id) {
        case ids::Delete:
        case ids::Find:
        case ids::Export:
        case ids::ExportCsv:
        case ids::PrintGlossary:
        case ids::DisketteLabels:
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
            // Commands acting on listed entries are enabled only while the list has lines;
            // ShowList needs a Find result.
            state.enabled = listCount() != 0;
            return true;
        case ids::ShowList:
            state.enabled = foundCount() != 0;
            return true;
        case ids::Add:
        case ids::Edit:
        case ids::Preferences:
        case ids::PreferencesKey:
        case ids::PrintFont:
        case ids::PrintFontKey:
        case ids::Merge:
        case ids::Import:
        case ids::ImportCsv:
            state.enabled = true;
            return true;
        default:
            return View::onUpdateCommand(id, state);
    }
}

}  // namespace ledgerly
