/*
 * ListWindow is the common view of a list document. It fills a RecordListBox from the document's
 * ListTable and keeps each row's record number in recNos_, so a row leads back to its record. A
 * fill shows either the whole table or the part the last find query matched (partialList_). Each
 * add, edit or delete marks the document modified, refills the same part and reselects the record.
 * Rows selected by code go through markRow with selecting_ set, so the selection signal does not
 * show the record a second time. An event filter on the frame can hold it at a kept size.
 */
#include "store/list_window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "store/document_font.h"
#include "store/list_doc.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/record_loop_feedback.h"
#include "store/status_counts.h"

namespace ledgerly {

ListWindow::ListWindow(Document* document, QWidget* parent) : View(document, parent) {}

CListDoc* ListWindow::listDoc() const {
    // The list files behind the framework document: one object derives from both.
    return dynamic_cast<CListDoc*>(document());
}

QString ListWindow::overflowMessage() const {
    return QString::fromLatin1(kListOverflowFindMessage);
}

// The selection signal shows the chosen record. outOfRoom raises the program-wide overflow flag,
// the same flag fillList hands to startFill, and then lets onListOverflow react at once.
void ListWindow::setList(RecordListBox* list) {
    list_ = list;
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelected(); });
    connect(list_, &RecordListBox::outOfRoom, this, [this] {
        listOverflowFlag() = true;
        onListOverflow();
    });
}

// Only children that exist at this call are covered; each mouse move over them reaches
// eventFilter, which refreshes counts and controls.
void ListWindow::trackMouse() {
    setMouseTracking(true);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

// The filter installed on the frame restores this size after any later resize or state change of
// the frame.
void ListWindow::keepFrameSize(QSize size) {
    frameSize_ = size;
    if (ChildFrame* f = frame()) {
        f->resize(size);
        f->installEventFilter(this);
    }
}

// resizing_ stops re-entry: the resize made in the deferred call raises another Resize event,
// which would otherwise queue another restore. The zero-delay timer lets the frame finish handling
// its own event first.
void ListWindow::restoreFrameSize() {
    if (resizing_) {
        return;
    }
    resizing_ = true;
    QTimer::singleShot(0, this, [this] {
        if (ChildFrame* f = frame()) {
            if (f->isMaximized() || f->isMinimized()) {
                f->showNormal();
            }
            if (f->size() != frameSize_) {
                f->resize(frameSize_);
            }
        }
        resizing_ = false;
    });
}

// Events are only observed here; every event still passes on to View's filter.
bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        refresh();
    }
    if (watched == frame() && frameSize_.isValid() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        restoreFrameSize();
    }
    return View::eventFilter(watched, event);
}

void ListWindow::inform(const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), this);
}

bool ListWindow::ask(const QString& text) {
    return MessageBox::show(text, MessageBox::YesNo, MessageBox::Question, QString(), this) ==
           MessageBox::IdYes;
}

void ListWindow::reportFailure(const FileStatus& status) {
    // A change the user stopped (Escape while its working copy was made) needs no message.
    if (!status.ok() && !status.cancelled()) {
        // The table is the working copy; the user knows the document.
        const CListDoc* doc = listDoc();
        inform(QString::fromStdString(doc != nullptr ? doc->userMessage(status.message)
                                                     : status.message));
    }
}

// findQuery_ is empty, so the whole table is listed even though partialList_ is set; later refills
// use that empty query until a find succeeds.
void ListWindow::startList() {
    foundCount_ = 0;
    findQuery_.clear();
    partialList_ = true;
    clearRecord();
    refresh();
    fillList(std::string());
    refresh();
}

// The progress callback's first call reserves room for every record and creates the feedback;
// later calls only update total. Example: 100 stored records with 3 deleted give (0,100), then
// (0,97), then one call per record, so fileCount_ becomes 97. Returns false only when the table
// fails; an overflow is reported but still counts as success.
bool ListWindow::fillList(const std::string& query) {
    bool& overflow = listOverflowFlag();
    ListTable* table = listTable();
    const ListOrder order = listOrder();
    ListFill fill = list_->startFill(!order.ascending, overflow);
    std::vector<std::int32_t> recNos;
    FileStatus status;
    long total = 0;
    // With no table, nothing is added and fileCount_ ends at 0.
    if (table != nullptr) {
        std::unique_ptr<RecordLoopFeedback> feedback;
        status = table->fillList(
            order,
            [&fill](std::string line, std::int32_t recId) {
                return fill.add(std::move(line), recId);
            },
            query,
            [&](long done, long all) {
                total = all;  // the last total given is the one without deleted records
                if (!feedback) {
                    fill.reserve(static_cast<std::size_t>(std::max(all, 0L)));
                    feedback = std::make_unique<RecordLoopFeedback>(
                        QString::fromLatin1(kRetrievingDataText), all, BusyFrames::forTotal(all));
                }
                if (done > 0) {
                    feedback->recordDone(done);
                }
            },
            &recNos);
    }
    // The items gathered so far replace the list even when the fill failed.
    list_->setItems(fill.takeItems());
    recNos_ = std::move(recNos);
    fileCount_ = status.ok() ? static_cast<std::int32_t>(total) : 0;
    if (!status.ok()) {
        reportFailure(status);
        return false;
    }
    if (overflow) {
        onListOverflow();
        inform(overflowMessage());
    }
    return true;
}

// fileCount_ comes from the last fill and drops with each delete; listCount_ is the number of rows
// now shown.
void ListWindow::refresh() {
    listCount_ = list_->count();
    statusCounts() = {fileCount_, listCount_};
    const bool any = listCount_ != 0;
    updateControls(any, foundCount_ != 0);
    if (CListDoc* doc = listDoc()) {
        doc->setPrintEnabled(any);  // and Export
    }
}

// Refills the part currently showing: the found part with the last query, otherwise every record.
void ListWindow::refillAfterChange() {
    fillList(partialList_ ? findQuery_ : std::string());
}

// With no match, the callback reports it and the whole table is listed with partialList_ false.
// findQuery_ keeps the query that failed, which a later toggleList fills with.
bool ListWindow::listFound(const std::string& query, const std::function<void()>& noneFound) {
    findQuery_ = query;
    fillList(query);
    foundCount_ = list_->count();
    if (foundCount_ != 0) {
        selectRow(0);
        partialList_ = true;
        return true;
    }
    noneFound();
    fillList(std::string());
    partialList_ = false;
    return false;
}

// Refuses the new record, showing the document's message, when the document has no RECID left to
// give.
bool ListWindow::canAddRecord() {
    const CListDoc* doc = listDoc();
    if (doc != nullptr && !doc->canTakeRecordId()) {
        inform(QString::fromStdString(doc->recordIdsUsedUpMessage()));
        return false;
    }
    return true;
}

void ListWindow::recordAdded() {
    recordAppended();
    document()->setModified(true);
    refillAfterChange();
    refresh();
    // The new entry is the last record; show where it landed in the list.
    if (ListTable* table = listTable()) {
        selectRecord(table->lastAppended(), false);
    }
}

void ListWindow::recordEdited(std::int32_t recNo) {
    document()->setModified(true);
    refillAfterChange();
    refresh();
    // The line follows the new values; it leaves a found part it no longer matches.
    selectRecord(recNo);
}

// Only the line's first tab-separated column names the entry in the question.
void ListWindow::deleteSelected() {
    const int row = list_->currentRow();
    if (row < 0) {
        inform(QStringLiteral("Select an item to delete and try again."));
        return;
    }
    const QString text = list_->itemText(row).section(QLatin1Char('\t'), 0, 0);
    if (!ask(QStringLiteral("Are you sure you want to delete \n") + text +
             QStringLiteral("\nThis action is undoable."))) {
        return;
    }
    deleteRow(row);
}

// A successful find switches the button to offer the entire list; when nothing is found the button
// text stays as it was.
void ListWindow::showFindResult(bool accepted, const std::string& query, const std::string& text) {
    if (!accepted) {
        list_->clearSelection();  // the entry is cleared: no line stays marked either
    } else if (listFound(query,
                         [&] {
                             inform(QStringLiteral("Could not find ") +
                                    QString::fromStdString(text));
                         }) &&
               listButton_ != nullptr) {
        listButton_->setText(QStringLiteral("Show Entire List"));
    }
    refresh();
}

void ListWindow::switchList() {
    toggleList();
    if (listButton_ != nullptr) {
        listButton_->setText(partialList_ ? QStringLiteral("Show Entire List")
                                          : QStringLiteral("Show Partial List"));
    }
}

// A cancelled or unchanged choice returns false and leaves the document unmodified; otherwise font
// takes the documentFont form of the choice.
bool ListWindow::choosePrintFont(FontDesc& font) {
    const std::optional<FontDesc> chosen =
        FontChooser::choosePrinterFont(this, font, QFont(QStringLiteral("Arial"), 12));
    if (!chosen || *chosen == font) {
        return false;
    }
    font = documentFont(*chosen);
    document()->setModified(true);
    return true;
}

void ListWindow::closeWindow() {
    if (ChildFrame* f = frame()) {
        f->close();
    }
}

// Switches between the whole table and the part findQuery_ matches; the record pane is cleared
// because the selection is gone.
void ListWindow::toggleList() {
    fillList(partialList_ ? std::string() : findQuery_);
    partialList_ = !partialList_;
    clearRecord();
    refresh();
}

// Returns 0 for no row, a line without RECID, or no table, and read runs only on the record
// returned. Example: if recNos_[row] is 42 and record 42 still holds the row's RECID, the result
// is 42. If it was deleted or now holds another RECID, findById gives the last record with the
// row's RECID.
std::int32_t ListWindow::recordOfRow(int row, const ListTable::Read& read) {
    const std::int32_t recId = list_->itemRecId(row);
    ListTable* table = listTable();
    if (row < 0 || recId == 0 || table == nullptr) {
        return 0;
    }
    // The row's own record when it still carries the RECID (several records may share one);
    // otherwise the last record with that RECID.
    if (static_cast<std::size_t>(row) < recNos_.size()) {
        const std::int32_t recNo = recNos_[static_cast<std::size_t>(row)];
        bool same = false;
        const FileStatus status = table->read(recNo, [&](const ListRecord& r) {
            same = r.recId() == recId;
            if (same) {
                read(r);
            }
        });
        if (status.ok() && same) {
            return recNo;
        }
    }
    return table->findById(recId, read);
}

void ListWindow::showSelected() {
    const int row = list_->currentRow();
    // While markRow runs, the selection signal it causes shows nothing; selectRow then shows the
    // record once.
    if (row < 0 || selecting_) {
        return;
    }
    recordOfRow(row, [this](const ListRecord& r) { showRecord(r); });
    refresh();
}

void ListWindow::markRow(int row) {
    selecting_ = true;
    list_->setCurrentRow(row);
    list_->selectionModel()->select(list_->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
}

void ListWindow::selectRow(int row) {
    if (list_->count() == 0) {
        return;
    }
    // Shown once here, whether or not the selection model reports a change.
    markRow(std::clamp(row, 0, list_->count() - 1));
    showSelected();
}

// A record that is not in the current list, such as an edited one that left the found part, leaves
// the selection unchanged. With show false the row is only marked and the record pane is not
// filled.
void ListWindow::selectRecord(std::int32_t recNo, bool show) {
    const auto it = std::find(recNos_.begin(), recNos_.end(), recNo);
    if (it == recNos_.end()) {
        return;
    }
    const int row = static_cast<int>(it - recNos_.begin());
    if (show) {
        selectRow(row);
        return;
    }
    markRow(row);
    refresh();
}

// A row with no findable record (recNo 0) still leaves the list without touching the table.
// fileCount_ drops only after a successful remove. The final selectRow picks the line that moved
// up into row, or the new last line.
void ListWindow::deleteRow(int row) {
    const std::int32_t recNo = recordOfRow(row, [](const ListRecord&) {});
    if (recNo > 0) {
        const FileStatus status = listTable()->remove(recNo);
        if (!status.ok()) {
            // The entry is still in the table: the list, the selection and the modified flag
            // stay as they were.
            reportFailure(status);
            return;
        }
        --fileCount_;
        if (CListDoc* doc = listDoc()) {
            doc->recordsRemoved();
        }
    }
    list_->removeItem(row);
    if (static_cast<std::size_t>(row) < recNos_.size()) {
        recNos_.erase(recNos_.begin() + row);
    }
    document()->setModified(true);
    clearRecord();
    refresh();
    selectRow(row);
}

}  // namespace ledgerly
