/*
 * Runs the reminder window. It lays out a ReminderForm, connects the form's buttons, show-by box,
 * calendar and lists to handlers, and keeps the state those handlers share: the shown date, the
 * show-by mode, the counts and the start time of each list row. onInitialUpdate binds the window
 * to its CReminderDoc, opens a ReminderTable over it, takes over the document's to-do items and
 * calls rebuild. rebuild lays out the calendar for the current mode and date. fillReminderList
 * then scans the table for that period, fills the list, marks calendar cells and refreshes the
 * counts that drive button visibility and command enabling. The destructor hands the to-do items
 * back to the document.
 */
#include "reminders/reminder_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "reminders/calendar_list_box.h"
#include "reminders/reminder_form.h"
#include "reminders/reminder_ids.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_list_line.h"
#include "reminders/reminder_prefs.h"
#include "store/busy_cursor.h"
#include "store/list_fill.h"
#include "store/status_counts.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {}  // namespace

CReminder::CReminder(Document* document, QWidget* parent)
    : View(document, parent), form_(new ReminderForm(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    // Each button is connected with this window as context, so the connection ends when the window
    // is destroyed.
    auto click = [this](int id, auto slot) {
        connect(form_->button(id), &QPushButton::clicked, this, slot);
    };
    click(ids::PreviousButton, [this] { movePeriod(-1); });
    click(ids::NextButton, [this] { movePeriod(1); });
    click(ids::TodayButton, [this] { showToday(); });
    click(ids::AddButton, [this] { addReminder(); });
    click(ids::DeleteButton, [this] { deleteReminder(); });
    click(ids::FindButton, [this] { findReminders(); });
    click(ids::PrintButton, [this] { printAgain(); });
    click(ids::CloseButton, [this] { closeWindow(); });
    click(ids::ToDoAddButton, [this] { addToDo(); });
    click(ids::ToDoDeleteButton, [this] { deleteToDo(); });
    click(ids::ToDoCheckButton, [this] { checkToDo(); });
    // The combo's positions are cast straight to ShowBy, so its items must stay in ShowBy order.
    // Index -1 (no selection) is ignored.
    connect(form_->showBy(), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            setShowBy(static_cast<ShowBy>(index));
        }
    });
    connect(calendarBox(), &CCalendarListBox::cellClicked, this,
            [this](int index) { calendarClicked(index); });
    connect(calendarBox(), &CCalendarListBox::cellDoubleClicked, this,
            [this](int index) { calendarDoubleClicked(index); });
    connect(reminderList(), &QAbstractItemView::doubleClicked, this, [this] { editReminder(); });
    connect(toDoList(), &QAbstractItemView::doubleClicked, this, [this] { editToDo(); });

    // Every mouse move over the window refreshes the counts of the status line.
    setMouseTracking(true);
    // Only children that exist at construction get tracking and the filter.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

CReminder::~CReminder() {
    // registered_ is set only in onInitialUpdate, so the window is removed from the alarm watchers
    // only if it was added.
    if (registered_) {
        alarmWatchers().remove(this);
    }
    if (CReminderDoc* doc = reminderDoc()) {
        // The document keeps the to-do items for a save after the window has gone.
        doc->header().toDoItems = toDoList()->toDoItems();
        doc->setToDoSource({});
    }
}

CReminderDoc* CReminder::reminderDoc() const {
    // A document of another type gives null, and every caller checks for it.
    return dynamic_cast<CReminderDoc*>(document());
}

CReminderListBox* CReminder::reminderList() const {
    return form_->reminders();
}

CToDoListBox* CReminder::toDoList() const {
    return form_->toDo();
}

CCalendarListBox* CReminder::calendarBox() const {
    return form_->calendar();
}

const CalendarLayout& CReminder::calendar() const {
    return calendarBox()->calendarLayout();
}

void CReminder::onInitialUpdate() {
    if (!registered_) {
        alarmWatchers().add(this);
        registered_ = true;
    }
    if (ChildFrame* f = frame()) {
        f->resize(kWidth, kHeight);
        f->installEventFilter(this);
    }
    if (CReminderDoc* doc = reminderDoc()) {
        // Messages name the file by its path, or by its title while it has no path.
        const QString name = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
        table_ = std::make_unique<ReminderTable>(*doc, name.toStdString());
        options_ = doc->optionString();
        startHour_ = startHourOf(options_);
        colors_ = doc->header().colors;
        // From here the list box holds the items. The document asks the window for them through
        // the callback until the destructor hands them back.
        toDoList()->setToDoItems(doc->takeToDoItems());
        doc->setToDoSource([this] { return toDoList()->toDoItems(); });
        printFormat_ = doc->header().printFormat;
        printLayout_ = doc->header().printLayout;
        doc->setPrintEnabled(true);  // never cleared for reminders
    }
    calendarBox()->setColors(colors_);
    toDoList()->setColors(colors_);
    findText_.clear();
    shown_ = localNow();
    {
        // The blocker keeps currentIndexChanged from calling setShowBy, which would rebuild before
        // the state below is set. rebuild then runs once.
        const QSignalBlocker block(form_->showBy());
        form_->showBy()->setCurrentIndex(static_cast<int>(ShowBy::Month));
    }
    showBy_ = ShowBy::Month;
    rebuild();
    addFromHourCell_ = false;
    calendarBox()->setFocus();
}

void CReminder::onActivateView(bool active) {
    if (active) {
        refreshCounts();
    }
}

void CReminder::setOptions(const std::string& options) {
    options_ = options;
    startHour_ = startHourOf(options_);
    if (CReminderDoc* doc = reminderDoc()) {
        doc->setOptionString(options_);
    }
}

void CReminder::setColors(const ReminderColors& colors) {
    colors_ = colors;
    calendarBox()->setColors(colors_);
    toDoList()->setColors(colors_);
    if (CReminderDoc* doc = reminderDoc()) {
        doc->header().colors = colors_;
    }
}

void CReminder::rebuild() {
    const CalendarLayout layout = buildCalendar(showBy_, shown_, startHour_, localNow());
    calendarBox()->showCalendar(layout);
    form_->weekdayHeader()->setVisible(layout.weekdayHeader);
    form_->calendarGroup()->setTitle(QString::fromStdString(layout.calendarCaption));
    form_->reminderGroup()->setTitle(QString::fromStdString(layout.listCaption));
    fillReminderList();
}

void CReminder::fillReminderList() {
    // fill.add returning false stops the scan. overflow is read after the fill to choose the
    // message below.
    bool& overflow = listOverflowFlag();
    ListFill fill = reminderList()->startFill(false, overflow);
    // starts gets one entry for each line added, in list order, so rowStarts_[row] belongs to list
    // row row. An unreadable RDATE gives nullopt.
    std::vector<std::optional<DateTime>> starts;
    FileStatus status;
    long total = 0;
    if (table_) {
        BusyCursor cursor;
        BusyFrames frames = BusyFrames::withStep(kBusyStep);
        cursor.showFrame(frames.frame());
        // A copy of the layout, used only to map a start time to a cell index; cell states are set
        // on the box itself.
        CalendarLayout marks = calendar();
        status = table_->enumerate(
            periodQuery(showBy_, shown_),
            [&](const ListRecord& row) {
                const std::string rdate = row.text(ReminderTable::RDATE);
                const std::string text = markedReminderText(row.text(ReminderTable::REMINDER),
                                                            row.text(ReminderTable::ADATE));
                if (!fill.add(reminderListLine(text, rdate, showBy_, options_), row.recId())) {
                    return false;
                }
                const auto value = parseRDate(rdate);
                starts.push_back(value ? std::optional<DateTime>(value->start) : std::nullopt);
                if (value) {
                    const int cell = marks.mark(value->start);
                    if (cell >= 0) {
                        calendarBox()->setCellState(cell, kCellHasReminder);
                    }
                }
                cursor.showFrame(frames.recordDone());
                return true;
            },
            [&total](long done, long all) {
                if (done == 0) {
                    total = all;
                }
            });
    }
    // The list and rowStarts_ are replaced even without a table or after a failed scan, so they
    // always match each other.
    reminderList()->setItems(fill.takeItems());
    rowStarts_ = std::move(starts);
    fileCount_ = static_cast<std::int32_t>(total);
    // A scan error is reported in preference to the overflow message.
    if (!status.ok()) {
        CReminderDoc* doc = reminderDoc();
        inform(QString::fromStdString(doc != nullptr ? doc->userMessage(status.message)
                                                     : status.message));
    } else if (overflow) {
        inform(QString::fromLatin1(kListOverflowShowByMessage));
    }
    refreshCounts();
}

void CReminder::refreshCounts() {
    visibleCount_ = reminderList()->count();
    toDoCount_ = toDoList()->count();
    statusCounts() = {fileCount_, visibleCount_};
    // Buttons are hidden when there is nothing to act on. The same counts enable the matching menu
    // commands in onUpdateCommand.
    form_->button(ids::DeleteButton)->setVisible(visibleCount_ != 0);
    form_->button(ids::FindButton)->setVisible(fileCount_ != 0);
    form_->button(ids::ToDoDeleteButton)->setVisible(toDoCount_ != 0);
    form_->button(ids::ToDoCheckButton)->setVisible(toDoCount_ != 0);
}

void CReminder::setShowBy(ShowBy mode) {
    showBy_ = mode;
    {
        // Setting the index would otherwise emit currentIndexChanged and call setShowBy again.
        const QSignalBlocker block(form_->showBy());
        form_->showBy()->setCurrentIndex(static_cast<int>(mode));
    }
    rebuild();
}

// Falls back to shown_ when no cell is current or the current cell is blank.
DateTime CReminder::selectedCellDate() const {
    const int index = calendarBox()->currentIndex();
    const CalendarLayout& layout = calendar();
    if (index >= 0 && index < static_cast<int>(layout.cells.size()) &&
        layout.cells[static_cast<std::size_t>(index)].state != kCellBlank) {
        return layout.cells[static_cast<std::size_t>(index)].when;
    }
    return shown_;
}

void CReminder::movePeriod(int direction) {
    shown_ = stepPeriod(showBy_, shown_, direction);
    rebuild();
}

void CReminder::showToday() {
    shown_ = localNow();
    rebuild();
}

void CReminder::calendarClicked(int index) {
    const CalendarLayout& layout = calendar();
    // Out-of-range indexes and blank cells change nothing.
    if (index < 0 || index >= static_cast<int>(layout.cells.size()) ||
        layout.cells[static_cast<std::size_t>(index)].state == kCellBlank) {
        return;
    }
    const DateTime when = layout.cells[static_cast<std::size_t>(index)].when;
    shown_ = when;
    calendarBox()->setCurrentIndex(index);
    const WaitCursor wait;
    // The first reminder of the cell's hour, day or month is selected; without one the list
    // selection stays as it was.
    for (std::size_t row = 0; row < rowStarts_.size(); ++row) {
        // Rows are in RDATE order, so the first match is the earliest reminder of the cell. Rows
        // with an unreadable date never match.
        if (rowStarts_[row] && sameCellUnit(showBy_, when, *rowStarts_[row])) {
            reminderList()->setCurrentRow(static_cast<int>(row));
            return;
        }
    }
}

void CReminder::calendarDoubleClicked(int index) {
    const CalendarLayout& layout = calendar();
    if (index < 0 || index >= static_cast<int>(layout.cells.size()) ||
        layout.cells[static_cast<std::size_t>(index)].state == kCellBlank) {
        return;
    }
    // shown_ moves to the cell first, so the narrower mode opens on it. In Day mode, a double
    // click adds a reminder for the hour cell instead of changing mode.
    shown_ = layout.cells[static_cast<std::size_t>(index)].when;
    switch (showBy_) {
        case ShowBy::Day:
            addFromHourCell_ = true;
            addReminderFromHourCell();
            break;
        case ShowBy::Week:
        case ShowBy::Month:
            setShowBy(ShowBy::Day);
            break;
        case ShowBy::Year:
            setShowBy(ShowBy::Month);
            break;
    }
}

bool CReminder::eventFilter(QObject* watched, QEvent* event) {
    // Mouse moves reach this filter from every child installed in the constructor. The event is
    // always passed on to View.
    if (watched == frame() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        keepFrameSize();
    } else if (event->type() == QEvent::MouseMove) {
        refreshCounts();
    }
    return View::eventFilter(watched, event);
}

void CReminder::keepFrameSize() {
    // resizing_ stays set until the queued correction has run, so further events before then queue
    // no second one.
    if (resizing_) {
        return;
    }
    // The window keeps its size; a resize or maximise is undone once the event has passed.
    resizing_ = true;
    // A zero-delay timer runs after the current event, so the frame finishes its own resize or
    // state change before it is undone.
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

void CReminder::closeWindow() {
    if (ChildFrame* f = frame()) {
        f->close();
    }
}

void CReminder::inform(const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), this);
}

// Menu and toolbar ids reach the same handlers as the form's buttons. The print formats are
// numbered 0 to 3 from daily to yearly.
bool CReminder::onCommand(int id) {
    switch (id) {
        case ids::Add:
            addReminder();
            return true;
        case ids::Delete:
            deleteReminder();
            return true;
        case ids::Find:
            findReminders();
            return true;
        case ids::Edit:
            editReminder();
            return true;
        case ids::ToDoAdd:
            addToDo();
            return true;
        case ids::ToDoDelete:
            deleteToDo();
            return true;
        case ids::ToDoCheck:
            checkToDo();
            return true;
        case ids::Previous:
            movePeriod(-1);
            return true;
        case ids::Next:
            movePeriod(1);
            return true;
        case ids::Today:
            showToday();
            return true;
        case ids::Preferences:
        case ids::PreferencesToolbar:
            preferences();
            return true;
        case ids::PrinterFont:
        case ids::PrinterFontToolbar:
            setPrinterFont();
            return true;
        case ids::DailyFormat:
            printInFormat(0);
            return true;
        case ids::WeeklyFormat:
            printInFormat(1);
            return true;
        case ids::MonthlyFormat:
            printInFormat(2);
            return true;
        case ids::YearlyFormat:
            printInFormat(3);
            return true;
        case ids::Print:
            print(false);
            return true;
        case ids::PrintPreview:
            print(true);
            return true;
        default:
            return View::onCommand(id);
    }
}

// Enabling reads the counts cached by the last refreshCounts, not the lists themselves.
bool CReminder::onUpdateCommand(int id, CommandState& state) {
    switch (id) {
        case ids::Print:
        case ids::PrintPreview: {
            const CReminderDoc* doc = reminderDoc();
            // Printing also needs the document, whose print flag onInitialUpdate sets.
            state.enabled = doc != nullptr && doc->printEnabled();
            return true;
        }
        case ids::ToDoDelete:
        case ids::ToDoCheck:
            state.enabled = toDoCount_ != 0;
            return true;
        case ids::Delete:
            state.enabled = visibleCount_ != 0;
            return true;
        case ids::Find:
            state.enabled = fileCount_ != 0;
            return true;
        case ids::Add:
        case ids::Edit:
        case ids::ToDoAdd:
        case ids::Previous:
        case ids::Next:
        case ids::Today:
        case ids::Preferences:
        case ids::PreferencesToolbar:
        case ids::PrinterFont:
        case ids::PrinterFontToolbar:
        case ids::DailyFormat:
        case ids::WeeklyFormat:
        case ids::MonthlyFormat:
        case ids::YearlyFormat:
            state.enabled = true;
            return true;
        default:
            return View::onUpdateCommand(id, state);
    }
}

}  // namespace ledgerly
