// The reminder window driven headless: real view, real tables on disk, a fixed clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "reminders/calendar_list_box.h"
#include "reminders/reminder_form.h"
#include "reminders/reminder_ids.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_view.h"
#include "store/list_fill.h"
#include "store/status_counts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = reminder_ids;

DateTime at(int y, int m, int d, int h = 0, int mi = 0) {
    return makeDateTime(makeDate(y, m, d).value(), h, mi);
}

// Each test starts from a new empty document and a clock fixed on Saturday 4 January 2031 at
// 10:15. Records are added to the working table with add() before open() builds the window,
// because the view reads the table while it initialises.
class ReminderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        // Saturday 4 January 2031, 10:15.
        setLocalClock([] { return at(2031, 1, 4, 10, 15); });
        unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
        doc = new CReminderDoc;
        ASSERT_TRUE(doc->onNewDocument());
    }

    void TearDown() override {
        // The view is closed before the document it was built on is deleted.
        closeView();
        delete doc;
        setLocalClock({});
        // Every message box that was shown without a test expecting it fails the test; the
        // answerer is dropped only after its record has been read.
        for (const auto& request : unexpected->asked()) {
            ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        }
        unexpected.reset();
    }

    // Each reminder lasts 30 minutes from its start. With alarm set, the alarm time equals the
    // start, and the list line then carries "(A)".
    void add(const std::string& text, const DateTime& start, std::int32_t recId,
             bool alarm = false) {
        ReminderRecord r;
        r.text = text;
        r.start = start;
        r.endMinutes = start.minutes + 30;
        r.recId = recId;
        if (alarm) {
            r.alarm = start;
        }
        ASSERT_TRUE(ReminderTable(doc->workingTablePath()).append(r).ok());
    }

    // The view is placed in its frame and shown before onInitialUpdate, the same order the print
    // fixture uses.
    void open() {
        frame = new ChildFrame;
        view = new CReminder(doc);
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
    }

    // Both pointers are nulled so that TearDown's own call does nothing after a test has already
    // closed the window.
    void closeView() {
        delete frame;
        frame = nullptr;
        view = nullptr;
    }

    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < view->reminderList()->count(); ++i) {
            out << view->reminderList()->itemText(i);
        }
        return out;
    }

    QString caption() const { return view->form()->calendarGroup()->title(); }
    QString listCaption() const { return view->form()->reminderGroup()->title(); }
    QPushButton* button(int id) const { return view->form()->button(id); }

    // onUpdateCommand must claim the id by returning true; otherwise the failure names the id.
    // Only the enabled flag is returned.
    bool enabled(int id) {
        CommandState state;
        EXPECT_TRUE(view->onUpdateCommand(id, state)) << id;
        return state.enabled;
    }

    // Returns the index of the first cell with this exact label, or -1. Month day labels are two
    // characters wide, so the 4th is " 4".
    int cellOfLabel(const std::string& label) const {
        const auto& cells = view->calendar().cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].label == label) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    CReminderDoc* doc = nullptr;
    ChildFrame* frame = nullptr;
    CReminder* view = nullptr;
    std::unique_ptr<ScopedMessageAnswer> unexpected;
};

// Of the four records, "Hidden" has record id 0 and is not listed, and "February" falls outside
// the month, so two lines remain in date order. Row 1 is Dentist, with record id 1.
TEST_F(ReminderViewTest, OpensOnTodaysMonthWithItsRemindersMarked) {
    add("Dentist", at(2031, 1, 14, 9), 1, true);
    add("Call home", at(2031, 1, 2, 18), 2);
    add("Hidden", at(2031, 1, 3, 8), 0);
    add("February", at(2031, 2, 1, 8), 3);
    open();
    EXPECT_EQ(caption(), "January 2031");
    EXPECT_EQ(listCaption(), "Reminders for: January 2031");
    EXPECT_TRUE(view->form()->weekdayHeader()->isVisibleTo(view));
    EXPECT_EQ(lines(), (QStringList{"Thu 02\t@ 06:00pm - 06:30pm Call home",
                                    "Tue 14\t@ 09:00am - 09:30am (A) Dentist"}));
    EXPECT_EQ(view->reminderList()->itemRecId(1), 1);
    const auto& cells = view->calendar().cells;
    EXPECT_EQ(cells[static_cast<std::size_t>(cellOfLabel("14"))].state, kCellHasReminder);
    // The clock's Saturday the 4th is drawn as a weekend and is the current cell.
    EXPECT_EQ(cells[static_cast<std::size_t>(cellOfLabel(" 4"))].state, kCellWeekend);
    EXPECT_EQ(view->calendarBox()->currentIndex(), cellOfLabel(" 4"));
    EXPECT_EQ(statusCounts(), (StatusCounts{4, 2}));
    EXPECT_TRUE(button(ids::DeleteButton)->isVisibleTo(view));
    EXPECT_TRUE(button(ids::FindButton)->isVisibleTo(view));
    EXPECT_FALSE(button(ids::ToDoCheckButton)->isVisibleTo(view));
    EXPECT_TRUE(enabled(ids::Delete));
    EXPECT_TRUE(enabled(ids::Find));
    EXPECT_TRUE(enabled(ids::Print));
    EXPECT_FALSE(enabled(ids::ToDoCheck));
    // The frame keeps its fixed size; a resize is undone once pending events are processed.
    EXPECT_EQ(frame->size(), QSize(CReminder::kWidth, CReminder::kHeight));
    frame->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(CReminder::kWidth, CReminder::kHeight));
}

TEST_F(ReminderViewTest, EmptyDocumentHidesWhatNeedsReminders) {
    open();
    EXPECT_EQ(statusCounts(), (StatusCounts{0, 0}));
    EXPECT_FALSE(button(ids::DeleteButton)->isVisibleTo(view));
    EXPECT_FALSE(button(ids::FindButton)->isVisibleTo(view));
    EXPECT_FALSE(enabled(ids::Delete));
    EXPECT_FALSE(enabled(ids::Find));
    EXPECT_TRUE(enabled(ids::Print));  // reminders print an empty calendar too
    EXPECT_TRUE(enabled(ids::Add));
}

TEST_F(ReminderViewTest, ShowByAndNavigationThroughTheYears) {
    add("Far", at(2039, 1, 4, 9), 1);
    open();
    QComboBox* showBy = view->form()->showBy();
    showBy->setCurrentIndex(static_cast<int>(ShowBy::Year));
    EXPECT_EQ(caption(), "2031");
    EXPECT_FALSE(view->form()->weekdayHeader()->isVisibleTo(view));
    // Eight Next clicks in the year view go from 2031 to 2039.
    for (int i = 0; i < 8; ++i) {
        button(ids::NextButton)->click();
    }
    EXPECT_EQ(caption(), "2039");
    EXPECT_EQ(lines(), QStringList{"Jan 04\t@ 09:00am - 09:30am Far"});
    view->onCommand(ids::Previous);
    EXPECT_EQ(caption(), "2038");
    EXPECT_TRUE(lines().isEmpty());

    showBy->setCurrentIndex(static_cast<int>(ShowBy::Week));
    // After Previous the shown date is Monday 4 January 2038, so the week runs from Sunday 3 to
    // Saturday 9 January.
    EXPECT_EQ(caption(), "Week of: 01/03/2038 - 01/09/2038");
    showBy->setCurrentIndex(static_cast<int>(ShowBy::Day));
    EXPECT_EQ(caption(), "Mon, Jan 04, 2038");
    EXPECT_EQ(listCaption(), "Reminders for: Monday, January 04, 2038");
    view->onCommand(ids::Today);
    EXPECT_EQ(caption(), "Sat, Jan 04, 2031");
    // The clock's hour is in the today colour.
    EXPECT_EQ(view->calendar().cells[3].label, "10 AM");
    EXPECT_EQ(view->calendar().cells[3].state, kCellToday);
    EXPECT_EQ(view->selectedCellDate(), at(2031, 1, 4, 10, 15));

    // The years are bounded: Next from 2199 and Previous from 1900 both leave the caption where it
    // was.
    view->setShownDate(at(2199, 7, 1));
    view->setShowBy(ShowBy::Year);
    view->onCommand(ids::Next);
    EXPECT_EQ(caption(), "2199");
    view->setShownDate(at(1900, 7, 1));
    view->onCommand(ids::Previous);
    EXPECT_EQ(caption(), "1900");
}

TEST_F(ReminderViewTest, CalendarClicksSelectAndDoubleClicksZoomIn) {
    add("Early", at(2031, 1, 2, 8), 1);
    add("Late", at(2031, 1, 14, 9), 2);
    add("Later", at(2031, 1, 14, 11), 3);
    open();
    CCalendarListBox* cal = view->calendarBox();
    // The box is given a size so that each cellRect centre lies inside the widget and mouse clicks
    // land on cells.
    cal->resize(280, 150);
    auto clickCell = [&](int index) {
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(index).center());
    };
    // Clicking the 14th selects that day's first reminder, row 1, after the 2nd's row 0.
    clickCell(cellOfLabel("14"));
    EXPECT_EQ(view->reminderList()->currentRow(), 1);
    EXPECT_EQ(view->shownDate().day(), 14);
    // A day without reminders leaves the selection; a blank cell does nothing at all.
    clickCell(cellOfLabel("20"));
    EXPECT_EQ(view->reminderList()->currentRow(), 1);
    EXPECT_EQ(view->shownDate().day(), 20);
    // 1 January 2031 is a Wednesday, so the first row's Sunday to Tuesday cells are blank.
    clickCell(0);  // Sunday of the first row: before the 1st
    EXPECT_EQ(view->shownDate().day(), 20);
    EXPECT_EQ(cal->currentIndex(), cellOfLabel("20"));

    // A double-click switches to the day view, which is index 0 of the Show By box.
    QTest::mouseDClick(cal, Qt::LeftButton, {}, cal->cellRect(cellOfLabel("14")).center());
    EXPECT_EQ(view->showBy(), ShowBy::Day);
    EXPECT_EQ(view->form()->showBy()->currentIndex(), 0);
    EXPECT_EQ(lines(), (QStringList{"09:00am - 09:30am Late", "11:00am - 11:30am Later"}));
    // In the day view cell 4 is 11 AM, which holds "Later", row 1.
    clickCell(4);  // 11 AM
    EXPECT_EQ(view->reminderList()->currentRow(), 1);

    // The keyboard moves through the items as in a multi-column list, passing over blank
    // cells; Return zooms in.
    view->setShowBy(ShowBy::Month);
    cal->setFocus();
    QTest::keyClick(cal, Qt::Key_Left);  // Wednesday 14th to Tuesday 13th
    EXPECT_EQ(view->shownDate().date, at(2031, 1, 13).date);
    view->setShownDate(at(2031, 1, 1));
    view->rebuild();
    // Rebuilding after setShownDate puts the current cell on the 1st. The 1st is the top of
    // Wednesday's column, so Up wraps to the bottom of Tuesday's column; Tuesdays in January 2031
    // end on the 28th.
    QTest::keyClick(cal, Qt::Key_Up);  // from the top of Wednesday to Tuesday's last day
    EXPECT_EQ(view->shownDate().date, at(2031, 1, 28).date);
    QTest::keyClick(cal, Qt::Key_Left);
    EXPECT_EQ(view->shownDate().date, at(2031, 1, 27).date);
    QTest::keyClick(cal, Qt::Key_Return);
    EXPECT_EQ(view->showBy(), ShowBy::Day);
    EXPECT_EQ(caption(), "Mon, Jan 27, 2031");
}

// The list is capped at three lines before the view fills it from five records, so filling stops
// with one message and three lines.
TEST_F(ReminderViewTest, ListRunningOutOfRoomStopsWithTheShowByMessage) {
    for (int i = 1; i <= 5; ++i) {
        add("r" + std::to_string(i), at(2031, 1, i, 9), i);
    }
    // The fixture's answerer is dropped so the expected message is recorded by the local one
    // instead. A fresh answerer is put back at the end for TearDown to read.
    unexpected.reset();
    ScopedMessageAnswer answer(MessageBox::IdOk);
    frame = new ChildFrame;
    view = new CReminder(doc);
    view->reminderList()->setCapacity(3);
    frame->setView(view);
    frame->show();
    view->onInitialUpdate();
    ASSERT_EQ(answer.asked().size(), 1u);
    EXPECT_EQ(answer.asked()[0].text,
              "List ran out of memory.\nUse Show By command to retrieve the data.");
    EXPECT_EQ(lines().size(), 3);
    unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
}

TEST_F(ReminderViewTest, ToDoItemsMoveIntoTheWindowAndAreSavedFromIt) {
    // The items are stored in the header, saved and reopened, so that open() starts from a file.
    doc->header().toDoItems = {{1, "1  Write"}, {(2 << 16) | 3, "3  Call"}};
    const std::string path = test::freshDir("todo") + "/T.REM";
    ASSERT_TRUE(doc->saveDocumentFiles(path).ok());
    delete doc;
    doc = new CReminderDoc;
    ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
    open();
    // Opening the window moves the to-do items out of the header into the view's list.
    EXPECT_TRUE(doc->header().toDoItems.empty());
    EXPECT_EQ(view->toDoList()->count(), 2);
    EXPECT_TRUE(button(ids::ToDoCheckButton)->isVisibleTo(view));
    EXPECT_TRUE(enabled(ids::ToDoDelete));
    view->toDoList()->setToDoItems({{5, "5  Only"}});
    // The save happens while the view still holds the items. The file reopened below therefore
    // shows that saving takes the items from the window, and closing the view puts them back in
    // the header.
    ASSERT_TRUE(doc->saveDocumentFiles(path).ok());
    closeView();
    EXPECT_EQ(doc->header().toDoItems, (std::vector<ToDoItem>{{5, "5  Only"}}));
    delete doc;
    doc = new CReminderDoc;
    ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
    EXPECT_EQ(doc->header().toDoItems, (std::vector<ToDoItem>{{5, "5  Only"}}));
}

}  // namespace
}  // namespace ledgerly
