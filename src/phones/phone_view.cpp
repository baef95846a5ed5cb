#include "phones/phone_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "phones/phone_doc.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_find_dlg.h"
#include "phones/phone_form.h"
#include "phones/phone_ids.h"
#include "phones/phone_list_line.h"
#include "phones/phone_messages.h"
#include "phones/phone_prefs_dlg.h"
#include "phones/phone_text.h"
#include "platform/child_frame.h"
#include "platform/document.h"
#include "platform/shared_values.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/record_loop_feedback.h"

namespace ledgerly {

namespace ids = phone_ids;

CPhones::CPhones(Document* document, QWidget* parent)
    : View(document, parent), form_(new PhoneForm(this)), table_(std::string()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    auto click = [this](int id, void (CPhones::*slot)()) {
        connect(form_->button(id), &QPushButton::clicked, this, slot);
    };
    click(ids::AddButton, &CPhones::add);
    click(ids::DeleteButton, &CPhones::remove);
    click(ids::FindButton, &CPhones::find);
    click(ids::ListButton, &CPhones::toggleList);
    click(ids::CloseButton, &CPhones::closeWindow);
    connect(form_->button(ids::PrintButton), &QPushButton::clicked, this, [this] { print(false); });
    // The dial buttons arrive with dialing.

    connect(list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelected(); });
    connect(list(), &QAbstractItemView::doubleClicked, this, [this] { edit(); });
    connect(list(), &RecordListBox::outOfRoom, this, [this] {
        shared().listOverflow = true;
        find_.beginningOfWord = true;
    });

    // Every mouse move over the view refreshes the counts of the status line.
    setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

CPhones::~CPhones() = default;

RecordListBox* CPhones::list() const {
    return form_->list();
}

CPhoneDoc* CPhones::phoneDoc() const {
    // The telephone files behind the framework document: one object derives from both.
    return dynamic_cast<CPhoneDoc*>(document());
}

void CPhones::onInitialUpdate() {
    if (ChildFrame* f = frame()) {
        f->resize(kWidth, kHeight);
        f->installEventFilter(this);
    }
    if (CPhoneDoc* doc = phoneDoc()) {
        table_ = PhoneTable(doc->workingTablePath(), doc->tableEnv());
        options_ = doc->optionString();
    }
    foundCount_ = 0;
    find_ = PhoneFindSettings{};
    partialList_ = true;
    clearDetails();
    fillList(std::string());
    listCount_ = list()->count();
    refresh();
}

bool CPhones::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        refresh();
    } else if (watched == frame() &&
               (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        keepFrameSize();
    }
    return View::eventFilter(watched, event);
}

void CPhones::keepFrameSize() {
    if (resizing_) {
        return;
    }
    // The window keeps its size; a resize or maximise is undone once the event has passed.
    resizing_ = true;
    QTimer::singleShot(0, this, [this] {
        if (ChildFrame* f = frame()) {
            if (f->isMaximized() || f->isMinimized()) {
                f->showNormal();
            }
            if (f->size() != QSize(kWidth, kHeight)) {
                f->resize(kWidth, kHeight);
            }
        }
        resizing_ = false;
    });
}

void CPhones::reportFailure(const PhoneStatus& status) {
    if (!status.ok) {
        // The table is the working copy; the user knows the document.
        CPhoneDoc* doc = phoneDoc();
        phoneMessage(this, QString::fromStdString(doc != nullptr ? doc->userMessage(status.message)
                                                                 : status.message));
    }
}

bool CPhones::fillList(const std::string& query) {
    bool& overflow = shared().listOverflow;
    ListFill fill = list()->startFill(!phoneListAscending(options_), overflow);
    std::vector<std::int32_t> recNos;
    PhoneStatus status;
    {
        std::unique_ptr<RecordLoopFeedback> feedback;
        status = table_.fillList(
            [&fill](std::string line, std::int32_t recId) {
                return fill.add(std::move(line), recId);
            },
            query, options_,
            [&](long done, long total) {
                if (!feedback) {
                    feedback = std::make_unique<RecordLoopFeedback>(
                        QString::fromLatin1(kRetrievingDataText), total,
                        BusyFrames::forTotal(total));
                }
                if (done > 0) {
                    feedback->recordDone(done);
                }
            },
            &recNos);
    }
    list()->setItems(fill.takeItems());
    recNos_ = std::move(recNos);
    failed_ = !status.ok;
    if (!status.ok) {
        reportFailure(status);
        return false;
    }
    if (overflow) {
        find_.beginningOfWord = true;
        phoneMessage(this, QString::fromLatin1(kListOverflowFindMessage));
    }
    return true;
}

void CPhones::refresh() {
    shared().fileCount = table_.dataPath().empty() || failed_ ? 0 : table_.count();
    listCount_ = list()->count();
    shared().visibleCount = listCount_;
    const bool any = listCount_ != 0;
    form_->button(ids::DeleteButton)->setVisible(any);
    form_->button(ids::PrintButton)->setVisible(any);
    form_->button(ids::FindButton)->setVisible(any);
    form_->button(ids::ListButton)->setVisible(any && foundCount_ != 0);
    if (CPhoneDoc* doc = phoneDoc()) {
        doc->setPrintEnabled(any);  // and Export
    }
}

void CPhones::clearDetails() {
    current_ = PhoneEntry{};
    form_->showDetails(current_);
    refresh();
}

std::int32_t CPhones::recordOfRow(int row, PhoneEntry& entry) {
    const std::int32_t recId = list()->itemRecId(row);
    if (row < 0 || recId == 0) {
        return 0;
    }
    // The row's own record when it still carries the RECID (several records may share one);
    // otherwise the last record with that RECID.
    if (static_cast<std::size_t>(row) < recNos_.size()) {
        PhoneEntry candidate;
        if (table_.read(candidate, recNos_[static_cast<std::size_t>(row)]).ok &&
            candidate.recId == recId) {
            entry = candidate;
            return recNos_[static_cast<std::size_t>(row)];
        }
    }
    return table_.findById(entry, recId);
}

void CPhones::showSelected() {
    const int row = list()->currentRow();
    if (row < 0 || selecting_) {
        return;
    }
    PhoneEntry entry;
    if (recordOfRow(row, entry) > 0) {
        current_ = entry;
        form_->showDetails(current_);
    }
    refresh();
}

void CPhones::selectRow(int row) {
    if (list()->count() == 0) {
        return;
    }
    row = std::clamp(row, 0, list()->count() - 1);
    // Shown once here, whether or not the selection model reports a change.
    selecting_ = true;
    list()->setCurrentRow(row);
    list()->selectionModel()->select(list()->model()->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
    showSelected();
}

void CPhones::refillAfterChange() {
    fillList(partialList_ ? find_.query : std::string());
}

void CPhones::selectRecord(std::int32_t recNo) {
    for (std::size_t i = 0; i < recNos_.size(); ++i) {
        if (recNos_[i] == recNo) {
            selectRow(static_cast<int>(i));
            return;
        }
    }
}

void CPhones::add() {
    CPhoneDoc* doc = phoneDoc();
    if (doc != nullptr && !doc->canTakeRecordId()) {
        phoneMessage(this, QString::fromStdString(doc->recordIdsUsedUpMessage()));
        return;
    }
    CPhoneEntryDlg dialog(current_, CPhoneEntryDlg::Mode::Add, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    PhoneEntry entry = dialog.entry();
    entry.recId = doc != nullptr ? doc->nextRecordId() : 0;
    const PhoneStatus status = table_.append(entry);
    if (!status.ok) {
        reportFailure(status);
        return;
    }
    if (doc != nullptr) {
        doc->takeNextRecordId();
    }
    current_ = entry;
    form_->showDetails(current_);
    ++listCount_;
    document()->setModified(true);
    refillAfterChange();
    refresh();
    // The new entry is the last record; show where it landed in the list.
    selectRecord(table_.count());
}

void CPhones::edit() {
    const int row = list()->currentRow();
    if (row < 0) {
        return;
    }
    PhoneEntry entry;
    const std::int32_t recNo = recordOfRow(row, entry);
    if (recNo <= 0) {
        return;
    }
    current_ = entry;
    CPhoneEntryDlg dialog(current_, CPhoneEntryDlg::Mode::Edit, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    PhoneEntry changed = dialog.entry();
    const PhoneStatus status = table_.update(changed, recNo);
    if (!status.ok) {
        reportFailure(status);
        return;
    }
    current_ = changed;
    form_->showDetails(current_);
    document()->setModified(true);
    refillAfterChange();
    refresh();
    selectRecord(recNo);
}

void CPhones::remove() {
    const int row = list()->currentRow();
    if (row < 0) {
        phoneMessage(this, QStringLiteral("Select an item to delete and try again."));
        return;
    }
    const QString text = list()->itemText(row).section(QLatin1Char('\t'), 0, 0);
    if (!phoneQuestion(this, QStringLiteral("Are you sure you want to delete \n") + text +
                                 QStringLiteral("\nThis action is undoable."))) {
        return;
    }
    PhoneEntry entry;
    const std::int32_t recNo = recordOfRow(row, entry);
    if (recNo > 0) {
        // The pack rewrites the whole table; a large one takes a noticeable moment.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const PhoneStatus status = table_.remove(recNo);
        QGuiApplication::restoreOverrideCursor();
        if (!status.ok) {
            // The entry is still in the table: the list, the selection and the modified flag
            // stay as they were.
            reportFailure(status);
            return;
        }
        // The pack moved every record behind the deleted one up by one.
        for (std::int32_t& n : recNos_) {
            if (n > recNo) {
                --n;
            }
        }
    }
    list()->removeItem(row);
    if (static_cast<std::size_t>(row) < recNos_.size()) {
        recNos_.erase(recNos_.begin() + row);
    }
    document()->setModified(true);
    --listCount_;
    clearDetails();
    selectRow(row);
}

void CPhones::find() {
    clearDetails();
    CPhoneFindDlg dialog(find_, this);
    if (dialog.exec() == QDialog::Accepted) {
        fillList(find_.query);
        foundCount_ = list()->count();
        if (foundCount_ != 0) {
            selectRow(0);
            form_->button(ids::ListButton)->setText(QStringLiteral("Show Entire List"));
            partialList_ = true;
        } else {
            phoneMessage(this,
                         QStringLiteral("Could not find ") + QString::fromStdString(find_.text));
            fillList(std::string());
            partialList_ = false;
        }
    }
    refresh();
}

void CPhones::toggleList() {
    if (partialList_) {
        fillList(std::string());
        form_->button(ids::ListButton)->setText(QStringLiteral("Show Partial List"));
    } else {
        fillList(find_.query);
        form_->button(ids::ListButton)->setText(QStringLiteral("Show Entire List"));
    }
    partialList_ = !partialList_;
    clearDetails();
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
    fillList(foundCount_ != 0 ? find_.query : std::string());
}

void CPhones::closeWindow() {
    if (ChildFrame* f = frame()) {
        f->close();
    }
}

bool CPhones::onCommand(int id) {
    if (onPrintCommand(id)) {
        return true;
    }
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
            toggleList();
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
        // Dialing arrives with its own work.
        case ids::DialSettings:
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
            state.enabled = listCount_ != 0;
            return true;
        case ids::ShowList:
            state.enabled = foundCount_ != 0;
            return true;
        case ids::Add:
        case ids::Edit:
        case ids::Preferences:
        case ids::PreferencesToolbar:
        case ids::Import:
        case ids::Merge:
        case ids::DialSettings:
            state.enabled = true;
            return true;
        default:
            return View::onUpdateCommand(id, state);
    }
}

}  // namespace ledgerly
