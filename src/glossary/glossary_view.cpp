#include "glossary/glossary_view.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_find_dlg.h"
#include "glossary/glossary_form.h"
#include "glossary/glossary_ids.h"
#include "glossary/glossary_prefs_dlg.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/print/font_chooser.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = glossary_ids;

CGlossary::CGlossary(Document* document, QWidget* parent)
    : ListWindow(document, parent), form_(new GlossaryForm(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    auto click = [this](int id, void (CGlossary::*slot)()) {
        connect(form_->button(id), &QPushButton::clicked, this, slot);
    };
    click(ids::AddButton, &CGlossary::add);
    click(ids::DeleteButton, &CGlossary::remove);
    click(ids::FindButton, &CGlossary::find);
    click(ids::ListButton, &CGlossary::switchList);
    click(ids::PrintButton, &CGlossary::printAgain);
    click(ids::CloseButton, &CGlossary::closeWindow);

    setList(form_->list());
    connect(list(), &QAbstractItemView::doubleClicked, this, [this] { edit(); });
    // Every mouse move over the view refreshes the counts of the status line.
    trackMouse();
}

CGlossary::~CGlossary() = default;

CGlossaryDoc* CGlossary::glossaryDoc() const {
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
    form_->button(ids::DeleteButton)->setVisible(any);
    form_->button(ids::PrintButton)->setVisible(any);
    form_->button(ids::FindButton)->setVisible(any);
    form_->button(ids::ListButton)->setVisible(any && found);
}

void CGlossary::onInitialUpdate() {
    keepFrameSize(QSize(kWidth, kHeight));
    if (CGlossaryDoc* doc = glossaryDoc()) {
        const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
        table_ = std::make_unique<GlossaryTable>(doc->workingTablePath(), name.toStdString());
        table_->table().setEnv(doc->tableEnv());
        options_ = doc->optionString();
    }
    find_ = GlossaryFindSettings{};
    startList();
}

void CGlossary::add() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc != nullptr && !doc->canTakeRecordId()) {
        inform(QString::fromStdString(doc->recordIdsUsedUpMessage()));
        return;
    }
    CGlossaryEntryDlg dialog(GlossaryEntry{}, CGlossaryEntryDlg::Mode::Add, this);
    if (dialog.exec() != QDialog::Accepted || !table_) {
        return;
    }
    GlossaryEntry entry = dialog.entry();
    entry.recId = doc != nullptr ? doc->nextRecordId() : 0;
    const FileStatus status = table_->append(entry);
    if (!status.ok()) {
        reportFailure(status);
        return;
    }
    if (doc != nullptr) {
        doc->takeNextRecordId();
    }
    recordAppended();
    document()->setModified(true);
    refillAfterChange();
    clearRecord();
    refresh();
    // The new entry is the last record; show where it landed in the list, when it is listed.
    current_ = entry;
    current_.storedForm();
    selectRecord(fileCount(), false);
    if (list()->currentRow() >= 0) {
        form_->showEntry(current_);
    } else {
        current_ = GlossaryEntry{};
    }
}

void CGlossary::edit() {
    const int row = list()->currentRow();
    if (row < 0 || !table_) {
        return;
    }
    GlossaryEntry entry;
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
    document()->setModified(true);
    refillAfterChange();
    clearRecord();
    refresh();
    // The line follows the new values; it leaves a partial list it no longer matches.
    selectRecord(recNo);
}

void CGlossary::remove() {
    const int row = list()->currentRow();
    if (row < 0) {
        inform(QStringLiteral("Select an item to delete and try again."));
        return;
    }
    const QString text = list()->itemText(row).section(QLatin1Char('\t'), 0, 0);
    if (!ask(QStringLiteral("Are you sure you want to delete \n") + text +
             QStringLiteral("\nThis action is undoable."))) {
        return;
    }
    deleteRow(row);
}

void CGlossary::find() {
    clearRecord();
    refresh();
    CGlossaryFindDlg dialog(find_, this);
    if (dialog.exec() != QDialog::Accepted) {
        list()->clearSelection();  // the entry is cleared: no line stays marked either
    } else {
        const bool found = listFound(find_.query, [this] {
            inform(QStringLiteral("Could not find ") + QString::fromStdString(find_.text));
        });
        if (found) {
            form_->button(ids::ListButton)->setText(QStringLiteral("Show Entire List"));
        }
    }
    refresh();
}

void CGlossary::switchList() {
    toggleList();
    form_->button(ids::ListButton)
        ->setText(partialList() ? QStringLiteral("Show Entire List")
                                : QStringLiteral("Show Partial List"));
}

void CGlossary::preferences() {
    CGlossaryPrefsDlg dialog(options_, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (CGlossaryDoc* doc = glossaryDoc()) {
        doc->setOptionString(dialog.options());
        options_ = doc->optionString();
    } else {
        options_ = dialog.options();
    }
    document()->setModified(true);
    fillList(foundCount() != 0 ? findQuery() : std::string());
    clearRecord();
    refresh();
}

void CGlossary::setPrintFont() {
    CGlossaryDoc* doc = glossaryDoc();
    if (doc == nullptr) {
        return;
    }
    const std::optional<LogFont> chosen = FontChooser::choosePrinterFont(
        this, doc->header().printFont.toLogFont(), QFont(QStringLiteral("Arial"), 12));
    if (!chosen) {
        return;
    }
    doc->header().printFont = FontDesc::fromLogFont(*chosen);
    doc->setModified(true);
}

void CGlossary::closeWindow() {
    if (ChildFrame* f = frame()) {
        f->close();
    }
}

bool CGlossary::onCommand(int id) {
    switch (id) {
        case ids::Add:
            add();
            return true;
        case ids::Edit:
            edit();
            return true;
        case ids::Delete:
            remove();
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
        case ids::PrintGlossary:
        case ids::DisketteLabels:
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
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
            state.enabled = true;
            return true;
        default:
            return View::onUpdateCommand(id, state);
    }
}

}  // namespace ledgerly
