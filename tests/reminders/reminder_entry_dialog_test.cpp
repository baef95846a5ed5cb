// The reminder dialogs: add and repeat, to-do item, preferences and find, driven through their
// controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/message_box.h"
#include "reminders/reminder_add_dlg.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_find.h"
#include "reminders/reminder_find_dlg.h"
#include "reminders/reminder_prefs_dlg.h"
#include "reminders/reminder_repeat_dlg.h"
#include "reminders/todo_item_dlg.h"
#include "store/record_list_box.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = reminder_ids;

// Finds a control by its object name, the dialog id written as decimal text; a missing control
// fails the test but still returns null to the caller.
template <typename W>
W* child(QWidget* parent, int id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

DateTime at(int y, int mo, int d, int h, int mi) {
    return makeDateTime(*makeDate(y, mo, d), h, mi);
}

// Every reminder here has id 12, so tests can check that the dialog keeps it.
ReminderRecord reminder(const DateTime& start, int endMinutes) {
    ReminderRecord r;
    r.text = "Dentist";
    r.start = start;
    r.endMinutes = endMinutes;
    r.recId = 12;
    return r;
}

class ReminderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is replaced by one returning the fixture's now, so a test moves time just by
        // assigning now; TearDown restores the default.
        setLocalClock([this] { return now; });
    }
    void TearDown() override { setLocalClock({}); }

    // Clicks a button; returns the messages it raised (all answered OK).
    QStringList click(QWidget* dialog, int id) {
        // Every message box raised by the click is answered OK and recorded, and their texts are
        // returned in order.
        ScopedMessageAnswer answer(MessageBox::IdOk);
        child<QPushButton>(dialog, id)->click();
        QStringList texts;
        for (const auto& request : answer.asked()) {
            texts << request.text;
        }
        return texts;
    }

    // Chooses an item as the user does, so the lists linked to it follow.
    static void choose(QComboBox* box, int index) {
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is sent by hand to make the linked lists follow.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // 4 March 2150 at 8:00; the alarm checks compare against this time.
    DateTime now = at(2150, 3, 4, 8, 0);
};

TEST_F(ReminderDialogTest, ListsStartFromTheReminderAndFollowEachOther) {
    // A start of 21:57 shows as 9:55 PM, because the minute list goes in five-minute steps and 57
    // rounds to 55.
    CReminderAddDlg dlg(reminder(at(2150, 3, 4, 21, 57), 23 * 60), CReminderAddDlg::Mode::Add);
    EXPECT_EQ(dlg.windowTitle(), "Add Reminder");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::YearList)->currentText(), "2150");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::YearList)->itemText(0), "1900");
    // 300 years starting at 1900, so the list ends at 2199.
    EXPECT_EQ(child<QComboBox>(&dlg, ids::YearList)->count(), 300);
    EXPECT_EQ(child<QComboBox>(&dlg, ids::FromHour)->currentText(), "9");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::FromMinute)->currentText(), "55");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::FromHalfDay)->currentText(), "PM");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToHour)->currentText(), "11");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToMinute)->currentText(), "55");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::Category)->currentText(), " NONE");
    EXPECT_FALSE(child<QCheckBox>(&dlg, ids::SetAlarm)->isChecked());
    EXPECT_EQ(child<QLineEdit>(&dlg, ids::Lead)->text(), "0");

    // Index 9 of the 1 to 12 hour list is 10; with AM and minute index 2, the start becomes 10:10
    // AM.
    choose(child<QComboBox>(&dlg, ids::FromHour), 9);  // "10"
    choose(child<QComboBox>(&dlg, ids::FromHalfDay), 0);
    choose(child<QComboBox>(&dlg, ids::FromMinute), 2);  // "10"
    // The end follows the start to one step later, 10:15 AM.
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToHour)->currentText(), "10");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToHalfDay)->currentText(), "AM");
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToMinute)->currentText(), "15");

    // Day index 30 is the 31st; the move to February then clamps it to that month's last day.
    child<QComboBox>(&dlg, ids::DayList)->setCurrentIndex(30);
    choose(child<QComboBox>(&dlg, ids::MonthList), 1);  // February 2150 has 28 days
    EXPECT_EQ(child<QComboBox>(&dlg, ids::DayList)->currentText(), "28");
}

TEST_F(ReminderDialogTest, ADayOutsideTheYearsBecomesTheNearestDayNeverAnotherYear) {
    struct Case {
        DateTime start;
        const char* year;
        const char* month;
        const char* day;
        CalendarDate stored;
    } cases[] = {
        {at(1899, 12, 31, 10, 0), "1900", "January", "1", *makeDate(1900, 1, 1)},
        {at(2200, 1, 2, 10, 0), "2199", "December", "31", *makeDate(2199, 12, 31)},
    };
    // Both starts fall outside 1900 to 2199; the dialog shows the nearest listed day, and OK
    // stores that day, never the same day in another year.
    for (const Case& c : cases) {
        CReminderAddDlg dlg(reminder(c.start, 11 * 60), CReminderAddDlg::Mode::Add);
        EXPECT_EQ(child<QComboBox>(&dlg, ids::YearList)->currentText(), c.year);
        EXPECT_EQ(child<QComboBox>(&dlg, ids::MonthList)->currentText(), c.month);
        EXPECT_EQ(child<QComboBox>(&dlg, ids::DayList)->currentText(), c.day);
        // Clamped dates pass every check without a message.
        EXPECT_TRUE(click(&dlg, ids::Ok).isEmpty());
        EXPECT_EQ(dlg.record().start.date, c.stored) << c.year;
    }
}

TEST_F(ReminderDialogTest, FromNineFiftyFiveIsRefusedUntilTheEndChanges) {
    // Start and end are both 9:55, and 55 is already the last minute step.
    CReminderAddDlg dlg(reminder(at(2150, 3, 4, 9, 55), 9 * 60 + 55), CReminderAddDlg::Mode::Add);
    EXPECT_EQ(child<QComboBox>(&dlg, ids::ToMinute)->currentText(), "55");
    // Equal times are refused with one message, and the dialog is not accepted.
    EXPECT_EQ(click(&dlg, ids::Ok),
              QStringList{"The ending time must be greater than the beginning time."});
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // ToHour index 9 is 10, which makes the end 10:55.
    choose(child<QComboBox>(&dlg, ids::ToHour), 9);  // 10 AM
    EXPECT_TRUE(click(&dlg, ids::Ok).isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.record().start, at(2150, 3, 4, 9, 55));
    EXPECT_EQ(dlg.record().endMinutes, 10 * 60 + 55);
    // The id passed in comes back unchanged, and no repeat was chosen.
    EXPECT_EQ(dlg.record().recId, 12);
    EXPECT_EQ(dlg.repeatKind(), RepeatKind::None);
}

TEST_F(ReminderDialogTest, EditConfirmedUnchangedWritesBackWhatItRead) {
    struct Case {
        DateTime start;
        int endMinutes;
        std::optional<DateTime> alarm;
        const char* to;
        const char* lead;
    } cases[] = {
        {at(2150, 3, 4, 13, 0), 14 * 60, at(2150, 3, 4, 12, 45), "00", "15"},
        {at(2150, 3, 4, 9, 3), 10 * 60 + 58, at(2150, 3, 4, 9, 1), "55", "2"},
        {at(2150, 3, 4, 23, 30), 23 * 60 + 55, std::nullopt, "55", "0"},
        {at(2150, 3, 5, 0, 10), 60, at(2150, 3, 4, 23, 55), "00", "15"},
    };
    // The second case's 9:03 to 10:58 lies off the five-minute steps, and the last case has its
    // alarm on the day before; OK with nothing changed must return the record as read, not the
    // values the lists can show.
    for (const Case& c : cases) {
        ReminderRecord r = reminder(c.start, c.endMinutes);
        r.alarm = c.alarm;
        r.category = 3;
        CReminderAddDlg dlg(r, CReminderAddDlg::Mode::Edit);
        EXPECT_EQ(child<QComboBox>(&dlg, ids::ToMinute)->currentText(), c.to);
        // The lead shown is start minus alarm: 9:03 less 9:01 gives 2, and 0:10 less 23:55 the day
        // before gives 15.
        EXPECT_EQ(child<QLineEdit>(&dlg, ids::Lead)->text(), c.lead);
        EXPECT_TRUE(click(&dlg, ids::Ok).isEmpty()) << c.lead;
        EXPECT_EQ(dlg.record(), r) << formatRDate(c.start, c.endMinutes);
    }
}

TEST_F(ReminderDialogTest, AChangedLeadIsCheckedAndMovesTheAlarm) {
    ReminderRecord r = reminder(at(2150, 3, 4, 10, 0), 11 * 60);
    r.alarm = at(2150, 3, 4, 9, 45);
    CReminderAddDlg dlg(r, CReminderAddDlg::Mode::Edit);
    EXPECT_TRUE(child<QCheckBox>(&dlg, ids::SetAlarm)->isChecked());
    // 10:00 less 9:45 gives the lead of 15.
    EXPECT_EQ(child<QLineEdit>(&dlg, ids::Lead)->text(), "15");

    child<QLineEdit>(&dlg, ids::Lead)->setText("60");
    // 60 lies outside 0 to 59 and is refused with the range message.
    EXPECT_EQ(click(&dlg, ids::Ok), QStringList{"Please enter an integer between 0 and 59."});
    child<QLineEdit>(&dlg, ids::Lead)->setText("0");
    EXPECT_TRUE(click(&dlg, ids::Ok).isEmpty());
    // A lead of 0 puts the alarm at the start itself.
    EXPECT_EQ(dlg.record().alarm, at(2150, 3, 4, 10, 0)) << "the alarm moves to the start";

    // With the clock at 9:50, a 10-minute lead lands on 9:50, the present minute, which counts as
    // never going off.
    now = at(2150, 3, 4, 9, 50);
    CReminderAddDlg late(r, CReminderAddDlg::Mode::Edit);
    child<QLineEdit>(&late, ids::Lead)->setText("10");
    EXPECT_EQ(click(&late, ids::Ok),
              QStringList{"This alarm will never go off. Try again please."});
}

TEST_F(ReminderDialogTest, RepeatDialogGivesKindAndUntilAtTheStartTime) {
    CReminderAddDlg add(reminder(at(1997, 1, 14, 9, 0), 10 * 60), CReminderAddDlg::Mode::Add);
    // The repeat dialog gets the reminder's start and the add dialog as its parent.
    CReminderRepeatDlg dlg(DateTime{at(1997, 1, 14, 9, 0)}, &add);
    EXPECT_EQ(dlg.windowTitle(), "Repeat Reminder");
    EXPECT_TRUE(child<QRadioButton>(&dlg, ids::Daily)->isChecked());
    // The by-day and by-weekday choices are hidden for Daily and appear for Monthly.
    EXPECT_TRUE(child<QRadioButton>(&dlg, ids::ByDay)->isHidden());

    child<QRadioButton>(&dlg, ids::Monthly)->setChecked(true);
    EXPECT_FALSE(child<QRadioButton>(&dlg, ids::ByWeekday)->isHidden());
    child<QRadioButton>(&dlg, ids::ByWeekday)->setChecked(true);
    // Switching to Yearly resets the sub-choice to By Day, even though By Weekday was picked
    // before.
    child<QRadioButton>(&dlg, ids::Yearly)->setChecked(true);
    EXPECT_TRUE(child<QRadioButton>(&dlg, ids::ByDay)->isChecked()) << "a new choice starts By Day";
    child<QRadioButton>(&dlg, ids::Monthly)->setChecked(true);
    child<QRadioButton>(&dlg, ids::ByWeekday)->setChecked(true);
    // Month index 5 is June and year index 299 is 2199; the until date takes its day, 14, and its
    // 9:00 time from the start.
    child<QComboBox>(&dlg, ids::MonthList)->setCurrentIndex(5);
    child<QComboBox>(&dlg, ids::YearList)->setCurrentIndex(2200 - 1900 - 1);
    click(&dlg, ids::Ok);
    EXPECT_EQ(dlg.repeatKind(), RepeatKind::MonthlyByWeekday);
    EXPECT_EQ(dlg.repeatUntil(), at(2199, 6, 14, 9, 0));

    CReminderRepeatDlg weekly(DateTime{at(1997, 1, 14, 9, 0)});
    child<QRadioButton>(&weekly, ids::Weekly)->setChecked(true);
    // This dialog has no parent, and only the kind it returns is checked.
    click(&weekly, ids::Ok);
    EXPECT_EQ(weekly.repeatKind(), RepeatKind::Weekly);
}

TEST_F(ReminderDialogTest, ToDoDialogNeedsATask) {
    // Add mode with priority 1 and an empty task.
    CToDoItemDlg add(1, "", CToDoItemDlg::Mode::Add);
    EXPECT_EQ(add.windowTitle(), "Add To Do Item");
    EXPECT_EQ(child<QComboBox>(&add, ids::Priority)->currentText(), "1");
    EXPECT_EQ(click(&add, ids::Ok), QStringList{"Please, type a task."});
    EXPECT_NE(add.result(), QDialog::Accepted);

    CToDoItemDlg edit(4, "Call bank", CToDoItemDlg::Mode::Edit);
    EXPECT_EQ(child<QComboBox>(&edit, ids::Priority)->currentText(), "4");
    EXPECT_EQ(child<QLineEdit>(&edit, ids::Task)->text(), "Call bank");
    // Index 1 of the priority list is 2.
    child<QComboBox>(&edit, ids::Priority)->setCurrentIndex(1);
    EXPECT_TRUE(click(&edit, ids::Ok).isEmpty());
    EXPECT_EQ(edit.priority(), 2);
    EXPECT_EQ(edit.task(), "Call bank");
}

TEST_F(ReminderDialogTest, PreferencesShowAndSaveTheStartHour) {
    struct Case {
        const char* options;
        const char* hour;
        const char* half;
        int saveHour;  // index of the hour list
        int saveHalf;
        const char* saved;
        int startHour;
    } cases[] = {
        {"0011000000", "12", "AM", 11, 1, "1211000000", 12},  // 12 PM
        {" 911000000", "9", "AM", 6, 0, " 711000000", 7},     // 7 AM
        {"1510000000", "3", "PM", 11, 0, " 010000000", 0},    // 12 AM
        {"ab1", "12", "AM", 0, 1, "13100000000", 13},         // damaged: read as 0, padded
    };
    // The first two characters hold the start hour 0 to 23, shown on the 12-hour lists, and saving
    // writes the hour back right-aligned in two characters while keeping the rest: "15" reads as 3
    // PM, and index 11 with AM (12 AM) saves " 0"; "ab1" reads as 0, and index 0 with PM gives 13,
    // with the short string padded by zeros.
    for (const Case& c : cases) {
        CReminderPrefsDlg dlg(c.options, ReminderColors{});
        EXPECT_EQ(child<QComboBox>(&dlg, ids::StartHour)->currentText(), c.hour) << c.options;
        EXPECT_EQ(child<QComboBox>(&dlg, ids::StartHalfDay)->currentText(), c.half) << c.options;
        child<QComboBox>(&dlg, ids::StartHour)->setCurrentIndex(c.saveHour);
        child<QComboBox>(&dlg, ids::StartHalfDay)->setCurrentIndex(c.saveHalf);
        click(&dlg, ids::Ok);
        EXPECT_EQ(dlg.options(), std::string(c.saved).substr(0, 10)) << c.options;
        EXPECT_EQ(dlg.startHour(), c.startHour) << c.options;
    }
    // A fourth character of 0 shows times off; choosing Yes turns it into 1.
    CReminderPrefsDlg times("0700000000", ReminderColors{});
    EXPECT_TRUE(child<QRadioButton>(&times, ids::ShowTimeNo)->isChecked());
    child<QRadioButton>(&times, ids::ShowTimeYes)->setChecked(true);
    click(&times, ids::Ok);
    EXPECT_EQ(times.options(), " 701000000");
}

TEST_F(ReminderDialogTest, ColoursComeBackFromTheFirstSixCustomColours) {
    ReminderColors colors;
    colors.value[ReminderColors::Today] = 0xFFFF0000;  // high byte set in a damaged file
    // seen keeps what the chooser was given, before the chooser changes anything.
    CustomColors seen{};
    // The chooser replaces the colour dialog: it edits the custom colour array in place and
    // returns true for OK.
    CReminderPrefsDlg::setColorChooser([&](QWidget*, CustomColors& custom) {
        seen = custom;
        custom[0] = rgb(1, 2, 3);  // weekend
        custom[2] = rgb(4, 5, 6);  // today
        custom[6] = rgb(9, 9, 9);  // not one of the six
        return true;
    });
    CReminderPrefsDlg dlg("0711000000", colors);
    click(&dlg, ids::ChangeColor);
    // Cleared so that later code gets the default chooser back.
    CReminderPrefsDlg::setColorChooser({});
    // Slots 0 to 2 are weekend, weekday and today; rgb puts red in the low byte, so the stored
    // 0xFFFF0000 with its high byte dropped equals rgb(0, 0, 255).
    EXPECT_EQ(seen[0], rgb(0, 180, 0));
    EXPECT_EQ(seen[1], rgb(0, 0, 0));    // weekday second
    EXPECT_EQ(seen[2], rgb(0, 0, 255));  // today third, high byte gone
    // The last of the sixteen slots holds white.
    EXPECT_EQ(seen[15], rgb(255, 255, 255));
    EXPECT_EQ(dlg.colors().value[ReminderColors::Weekend], rgb(1, 2, 3));
    EXPECT_EQ(dlg.colors().value[ReminderColors::Today], rgb(4, 5, 6));
    EXPECT_EQ(dlg.colors().value[ReminderColors::ToDoNormal], rgb(255, 0, 0));
    // The swatch shows the new weekend colour as its disabled base colour.
    EXPECT_EQ(child<QLineEdit>(&dlg, ids::WeekendSwatch)
                  ->palette()
                  .color(QPalette::Disabled, QPalette::Base),
              QColor(1, 2, 3));
}

class ReminderFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "/WORK.DTR";
        // Four reminders on the 5th of months 1 to 4 get ids 1 to 4 in list order; only meet John,
        // id 2, gets an alarm.
        ReminderTable table(path);
        std::int32_t id = 0;
        for (auto [text, month] : {std::pair{"Team MEETING", 1},
                                   {"meet John", 4},
                                   {"Lunch", 2},
                                   {"O'Brien's \"big\" [day]", 3}}) {
            ReminderRecord r;
            r.text = text;
            r.start = at(2150, month, 5, 9, 0);
            r.endMinutes = 10 * 60;
            r.recId = ++id;
            if (month == 4) {
                r.alarm = at(2150, 4, 5, 8, 45);
            }
            ASSERT_TRUE(table.append(r).ok());
        }
    }

    std::vector<ListItem> find(const std::string& text, const std::string& options) {
        ReminderTable table(path);
        bool overflow = false;
        // A capacity of 100 holds all four, so these searches never overflow.
        ListFill fill(false, 100, overflow);
        std::vector<ListItem> found;
        EXPECT_TRUE(findReminders(table, text, options, fill, found).ok());
        return found;
    }

    std::string path;
};

TEST_F(ReminderFindTest, FindsTextInAnyCaseOrderedByTheLineWithFourDigitYears) {
    // MEET matches both spellings, whatever their case.
    const auto found = find("MEET", "0711000000");
    ASSERT_EQ(found.size(), 2u);
    // Results sort by their text, so Apr comes before Jan; (A) marks the reminder with an alarm,
    // and times show because the fourth option character is 1.
    EXPECT_EQ(found[0].text, "Apr 05, 2150\t@ 09:00am - 10:00am (A) meet John");
    EXPECT_EQ(found[0].recid, 2);
    EXPECT_EQ(found[1].text, "Jan 05, 2150\t@ 09:00am - 10:00am Team MEETING");
    EXPECT_EQ(find("MEET", "0710000000")[0].text, "Apr 05, 2150\t (A) meet John");
    // An empty search matches every record.
    EXPECT_EQ(find("", "0710000000").size(), 4u);
}

TEST_F(ReminderFindTest, QuotesInTheSearchTextStayText) {
    EXPECT_EQ(find("O'BRIEN'S \"BIG\" [DAY]", "0710000000").size(), 1u);
    // A search text shaped to close the quote and add a condition finds nothing, since the quotes
    // stay part of the text.
    EXPECT_EQ(find("' .OR. 'A", "0710000000").size(), 0u);
    // The query upper-cases the text and wraps it in double quotes, leaving the apostrophe as it
    // is.
    EXPECT_EQ(reminderFindQuery("it's"), "\"IT'S\" $ UPPER(REMINDER)");
}

TEST_F(ReminderFindTest, DialogListsResultsAndADoubleClickChoosesOne) {
    ReminderTable table(path);
    CReminderFindDlg dlg("meet", table, "0710000000");
    EXPECT_EQ(dlg.windowTitle(), "Find Reminders");
    auto* edit = child<QLineEdit>(&dlg, ids::FindText);
    // The edit field upper-cases both its initial text and the keys typed into it.
    EXPECT_EQ(edit->text(), "MEET");
    edit->clear();
    QTest::keyClicks(edit, "lunch");
    EXPECT_EQ(edit->text(), "LUNCH");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Two backspaces and a retype leave LUNCH again.
    QTest::keyClicks(edit, "ch");
    child<QPushButton>(&dlg, ids::Ok)->click();
    EXPECT_EQ(dlg.text(), "LUNCH");
    auto* results = child<RecordListBox>(&dlg, ids::FindResults);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->itemText(0), "Feb 05, 2150\t Lunch");
    emit results->doubleClicked(results->model()->index(0, 0));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Lunch was the third reminder added, so its id is 3; the double click both chooses it and
    // accepts the dialog.
    EXPECT_EQ(dlg.chosenId(), 3);
}

TEST_F(ReminderFindTest, AFullResultListStopsTheSearchWithTheShowByMessage) {
    ReminderTable table(path);
    CReminderFindDlg dlg("", table, "0710000000");
    auto* results = child<RecordListBox>(&dlg, ids::FindResults);
    // A capacity of 2 against four matches forces the overflow.
    results->setCapacity(2);
    ScopedMessageAnswer answer(MessageBox::IdOk);
    child<QPushButton>(&dlg, ids::Ok)->click();
    // The first two in date order stay, shown by their text.
    ASSERT_EQ(results->count(), 2);
    // Jan 05 and Feb 05 are the two kept, and sorted by text the Feb line leads.
    EXPECT_EQ(results->itemText(0), "Feb 05, 2150\t Lunch");
    EXPECT_EQ(results->itemText(1), "Jan 05, 2150\t Team MEETING");
    ASSERT_EQ(answer.asked().size(), 1u);
    EXPECT_EQ(answer.asked()[0].text, kListOverflowShowByMessage);
    // The overflow flag stays set after the message until a search that fits clears it.
    EXPECT_TRUE(listOverflowFlag());

    // A search that fits clears the flag and says nothing.
    results->setCapacity(100);
    child<QPushButton>(&dlg, ids::Ok)->click();
    EXPECT_EQ(results->count(), 4);
    // The count stays at the single earlier message.
    EXPECT_EQ(answer.asked().size(), 1u);
    EXPECT_FALSE(listOverflowFlag());
}

}  // namespace
}  // namespace ledgerly
