// The Add Reminder dialog's rules, the to-do list and the choice of due alarms, without windows.
#include <gtest/gtest.h>

#include <map>

#include "reminders/reminder_alarms.h"
#include "reminders/reminder_entry_rules.h"
#include "reminders/reminder_todo.h"

namespace ledgerly {
namespace {

DateTime at(int y, int mo, int d, int h, int mi) {
    return makeDateTime(*makeDate(y, mo, d), h, mi);
}

TEST(ReminderEntryRules, MinuteStepsRoundAndStopAtFiftyFive) {
    struct Case {
        int minute, step, following;
    } cases[] = {{0, 0, 1}, {2, 0, 1},    {3, 1, 2},    {4, 1, 2},    {7, 1, 2},
                 {8, 2, 3}, {52, 10, 11}, {53, 11, 11}, {55, 11, 11}, {59, 11, 11}};
    // Minutes round to the nearest five-minute step, 2 down to step 0 and 3 up to step 1, and stop
    // at step 11 (55) even for 58 and 59; the following step adds one but also stops at 11.
    for (const Case& c : cases) {
        EXPECT_EQ(minuteStepOf(c.minute), c.step) << c.minute;
        EXPECT_EQ(followingMinuteStep(minuteStepOf(c.minute)), c.following) << c.minute;
    }
}

TEST(ReminderEntryRules, DayStaysWithinTheChosenMonth) {
    // The day is kept when it fits, otherwise the month's last day is used: April has 30 days,
    // 2000 is a leap year with a 29 February, and 2100 is not a leap year.
    EXPECT_EQ(dayWithinMonth(1997, 4, 31), 30);
    EXPECT_EQ(dayWithinMonth(2000, 2, 31), 29);
    EXPECT_EQ(dayWithinMonth(2100, 2, 29), 28);
    EXPECT_EQ(dayWithinMonth(2199, 12, 31), 31);
}

// Base fields that pass every check: 4 March 2150 from 10:00 AM to 11:30 AM (step 6 is 30
// minutes), with a lead of 0.
ReminderEntryFields fields() {
    ReminderEntryFields f;
    f.text = QStringLiteral("Dentist");
    f.year = 2150;
    f.month = 3;
    f.day = 4;
    f.fromHour = {10, false};
    f.fromMinuteStep = 0;
    f.toHour = {11, false};
    f.toMinuteStep = 6;
    f.lead = QStringLiteral("0");
    return f;
}

TEST(ReminderEntryRules, ChecksComeInOrderAndTheFirstFailureIsTheAnswer) {
    // At 9:44, a 10:00 start with lead 16 rings at 9:44, the present minute, and is refused, while
    // lead 14 gives 9:46 and passes.
    const DateTime now = at(2150, 3, 4, 9, 44);
    struct Case {
        const char* name;
        void (*change)(ReminderEntryFields&);
        const char* message;
    } cases[] = {
        {"lead of 60", [](ReminderEntryFields& f) { f.lead = "60"; },
         "Please enter an integer between 0 and 59."},
        {"lead not a number, text empty",
         [](ReminderEntryFields& f) {
             f.lead = "ten";
             f.text.clear();
         },
         "Please enter an integer."},
        {"empty text, times reversed",
         [](ReminderEntryFields& f) {
             f.text.clear();
             f.toHour = {9, false};
         },
         "Please, type a reminder."},
        {"From 9:55 AM and To 9:55 AM",
         [](ReminderEntryFields& f) {
             f.fromHour = f.toHour = {9, false};
             f.fromMinuteStep = f.toMinuteStep = 11;
         },
         "The ending time must be greater than the beginning time."},
        {"To 12 AM is midnight, before the start",
         [](ReminderEntryFields& f) {
             // Hour 12 with AM is 0:00, so the end falls at midnight, before the 10:00 start.
             f.toHour = {12, false};
         },
         "The ending time must be greater than the beginning time."},
        {"alarm 15 minutes before, now in that minute",
         [](ReminderEntryFields& f) {
             f.alarm = true;
             f.lead = "16";
         },
         "This alarm will never go off. Try again please."},
        {"alarm 14 minutes before",
         [](ReminderEntryFields& f) {
             f.alarm = true;
             f.lead = "14";
         },
         ""},
    };
    // Where two fields are broken, the expected message shows which check runs first: the lead,
    // checked even with the alarm off, comes before the text, and the text before the times.
    for (const Case& c : cases) {
        ReminderEntryFields f = fields();
        c.change(f);
        ReminderEntryTimes times;
        EXPECT_EQ(checkReminderEntry(f, now, times).toStdString(), c.message) << c.name;
    }
}

TEST(ReminderEntryRules, AcceptedFieldsGiveTheTimes) {
    ReminderEntryFields f = fields();
    // 12 PM is noon, so step 1 gives 12:05, and 1 PM with step 6 gives an end of 13:30.
    f.fromHour = {12, true};
    f.fromMinuteStep = 1;
    f.toHour = {1, true};
    f.alarm = true;
    ReminderEntryTimes times;
    // Now lies long before 2150, so the alarm check cannot fail.
    ASSERT_EQ(checkReminderEntry(f, at(2000, 1, 1, 0, 0), times), "");
    EXPECT_EQ(times.start, at(2150, 3, 4, 12, 5));
    EXPECT_EQ(times.endMinutes, 13 * 60 + 30);
    EXPECT_EQ(times.alarm, times.start);  // a lead of 0 rings at the start

    f.alarm = false;
    ASSERT_EQ(checkReminderEntry(f, at(2000, 1, 1, 0, 0), times), "");
    EXPECT_FALSE(times.alarm.has_value());
}

TEST(ReminderEntryRules, AnEditGivesBackWhatWasReadForEveryPartLeftAsShown) {
    // Times off the five-minute steps and a 15-minute lead, as an older file may hold them.
    ReminderEntryOrigin origin;
    // origin holds the record as read; given origin, the check keeps the read value for every part
    // whose shown field is left unchanged.
    origin.start = at(2150, 3, 4, 9, 3);
    origin.endMinutes = 10 * 60 + 58;
    origin.alarm = at(2150, 3, 4, 8, 48);
    origin.shown = shownEntryFields(origin.start, origin.endMinutes, origin.alarm, true);
    origin.shown.text = QStringLiteral("Dentist");
    EXPECT_EQ(origin.shown.toHour, (Hour12{10, false}));
    EXPECT_EQ(origin.shown.toMinuteStep, 11) << "the end's own minute, as near as the list goes";
    EXPECT_TRUE(origin.shown.alarm);
    // The shown lead is 9:03 less 8:48, which is 15 minutes.
    EXPECT_EQ(origin.shown.lead, "15");

    struct Case {
        const char* name;
        void (*change)(ReminderEntryFields&);
        DateTime start;
        int endMinutes;
        std::optional<DateTime> alarm;
    } cases[] = {
        {"unchanged", [](ReminderEntryFields&) {}, at(2150, 3, 4, 9, 3), 658,
         at(2150, 3, 4, 8, 48)},
        {"another day", [](ReminderEntryFields& f) { f.day = 5; }, at(2150, 3, 5, 9, 3), 658,
         at(2150, 3, 5, 8, 48)},
        {"From 9:10", [](ReminderEntryFields& f) { f.fromMinuteStep = 2; }, at(2150, 3, 4, 9, 10),
         658, at(2150, 3, 4, 8, 55)},
        {"To 11:05",
         [](ReminderEntryFields& f) {
             f.toHour = {11, false};
             f.toMinuteStep = 1;
         },
         at(2150, 3, 4, 9, 3), 665, at(2150, 3, 4, 8, 48)},
        {"lead 5", [](ReminderEntryFields& f) { f.lead = "5"; }, at(2150, 3, 4, 9, 3), 658,
         at(2150, 3, 4, 8, 58)},
        {"alarm off", [](ReminderEntryFields& f) { f.alarm = false; }, at(2150, 3, 4, 9, 3), 658,
         std::nullopt},
    };
    // Only the changed part takes the shown value: From at step 2 gives 9:10, and the kept lead of
    // 15 moves the alarm to 8:55, while the end stays 10:58 (658).
    for (const Case& c : cases) {
        ReminderEntryFields f = origin.shown;
        c.change(f);
        ReminderEntryTimes times;
        // Now is 1 March, before every alarm in these cases, so no case fails on time.
        ASSERT_EQ(checkReminderEntry(f, at(2150, 3, 1, 0, 0), times, &origin), "") << c.name;
        EXPECT_EQ(times.start, c.start) << c.name;
        EXPECT_EQ(times.endMinutes, c.endMinutes) << c.name;
        EXPECT_EQ(times.alarm, c.alarm) << c.name;
    }

    // An alarm already past is kept when left alone; a new one must still lie ahead.
    const DateTime later = at(2150, 3, 4, 9, 0);
    ReminderEntryTimes times;
    // With now at 9:00 the read alarm 8:48 is already past, but it is kept because the fields are
    // as shown.
    ASSERT_EQ(checkReminderEntry(origin.shown, later, times, &origin), "");
    EXPECT_EQ(times.alarm, origin.alarm);
    ReminderEntryFields changed = origin.shown;
    // A lead of 14 gives 8:49, a changed alarm that lies before now.
    changed.lead = "14";
    EXPECT_EQ(checkReminderEntry(changed, later, times, &origin),
              "This alarm will never go off. Try again please.");
}

TEST(ReminderEntryRules, AlarmBeforeMidnightFallsOnThePreviousDay) {
    // 15 minutes before 0:10 on 1 March 2000 crosses into the leap day, 29 February.
    EXPECT_EQ(alarmBefore(at(2000, 3, 1, 0, 10), 15), at(2000, 2, 29, 23, 55));
    EXPECT_EQ(alarmBefore(at(2000, 3, 1, 10, 0), 59), at(2000, 3, 1, 9, 1));
    // A negative lead moves the alarm forward across midnight.
    EXPECT_EQ(alarmBefore(at(2000, 2, 29, 23, 50), -15), at(2000, 3, 1, 0, 5));
    // Two days and a minute before midnight lands at 23:59 on 27 February.
    EXPECT_EQ(alarmBefore(at(2000, 3, 1, 0, 0), 2 * kMinutesPerDay + 1), at(2000, 2, 27, 23, 59));
}

TEST(ToDoList, ItemsSortByPriorityThenTask) {
    ToDoList list;
    list.add(3, "Call bank");
    list.add(3, "Buy milk");
    // add returns the sorted position of the new item, and priority 1 goes first.
    EXPECT_EQ(list.add(1, "Pay rent"), 0u);
    ASSERT_EQ(list.size(), 3u);
    // An item's text is its priority, two spaces and the task; ties sort by task, so Buy milk
    // comes before Call bank.
    EXPECT_EQ(list.items()[0].text, "1  Pay rent");
    EXPECT_EQ(list.items()[1].text, "3  Buy milk");
    EXPECT_EQ(list.items()[2].text, "3  Call bank");
    EXPECT_EQ(list.items()[2].value, 3);
    EXPECT_EQ(toDoTask(list.items()[2].text), "Call bank");
}

TEST(ToDoList, CheckTogglesInPlaceAndEditReturnsANormalItem) {
    ToDoList list;
    list.add(3, "Call bank");
    list.add(3, "Buy milk");
    ASSERT_TRUE(list.toggleCheck(1));
    // Checking puts 2 in the upper 16 bits beside the priority 3 in the lower 16; toggling again
    // restores 3 and the text.
    EXPECT_EQ(list.items()[1].value, 0x00020003);
    EXPECT_TRUE(toDoIsChecked(list.items()[1].value));
    list.toggleCheck(1);
    EXPECT_EQ(list.items()[1].value, 3);
    EXPECT_EQ(list.items()[1].text, "3  Call bank");

    list.toggleCheck(1);
    // Editing the checked item returns its new position, 0 because priority 2 now sorts first, and
    // clears the check.
    EXPECT_EQ(list.edit(1, 2, "Call bank again"), 0);
    EXPECT_EQ(list.items()[0].text, "2  Call bank again");
    EXPECT_EQ(list.items()[0].value, 2);

    // Index 5 and, for two items, index 2 lie past the end: toggle and remove give false, and edit
    // gives -1.
    EXPECT_FALSE(list.toggleCheck(5));
    EXPECT_EQ(list.edit(5, 1, "x"), -1);
    EXPECT_FALSE(list.remove(2));
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(list.size(), 1u);
}

TEST(ToDoList, DamagedValuesReadAsTheNearestSensibleItem) {
    // Only state 2 in the upper half reads as checked, so 5 reads as normal.
    EXPECT_FALSE(toDoIsChecked(0x00050003));  // unknown state: normal
    EXPECT_EQ(toDoPriority(0x00050003), 3);
    // Priorities are clamped into 1 to 9: 0 gives 1, while 0xFFFF and -1 give 9.
    EXPECT_EQ(toDoPriority(0), 1);
    EXPECT_EQ(toDoPriority(0x0000FFFF), 9);
    EXPECT_EQ(toDoPriority(-1), 9);

    ToDoList list;  // a file's items go to their sorted places, in file order among equals
    // Each loaded item goes to its sorted place: "1  z" leads on priority, and the two priority-2
    // items follow by text.
    list.load({{2, "2  b"}, {0x00020001, "1  z"}, {2, "2  a"}});
    EXPECT_EQ(list.items()[0].text, "1  z");
    EXPECT_TRUE(toDoIsChecked(list.items()[0].value));
    EXPECT_EQ(list.items()[1].text, "2  a");
}

TEST(AlarmMessage, StartTimeReadsAsAClockOnTheTwelveHourClock) {
    // The hour has no leading zero on the 12-hour clock, 0:30 reads as 12:30 AM and 23:59 as 11:59
    // PM, and the date spells out the weekday and month with a two-digit day.
    EXPECT_EQ(alarmMessage(at(1995, 11, 5, 10, 0), "Staff meeting"),
              "Reminder: Sunday, November 05, 1995 @ 10:00 AM\n\nStaff meeting");
    EXPECT_EQ(alarmMessage(at(2150, 1, 1, 3, 0), "x"),
              "Reminder: Thursday, January 01, 2150 @ 3:00 AM\n\nx");
    EXPECT_EQ(alarmMessage(at(2150, 1, 1, 9, 5), "x"),
              "Reminder: Thursday, January 01, 2150 @ 9:05 AM\n\nx");
    EXPECT_EQ(alarmMessage(at(2000, 1, 1, 0, 30), ""),
              "Reminder: Saturday, January 01, 2000 @ 12:30 AM\n\n");
    EXPECT_EQ(alarmMessage(at(2000, 1, 1, 23, 59), ""),
              "Reminder: Saturday, January 01, 2000 @ 11:59 PM\n\n");
}

class AlarmScheduleTest : public ::testing::Test {
protected:
    // Calls due with a lookup that counts its calls and answers from alarms; an id absent from the
    // map gives no time.
    std::vector<std::int32_t> due(const DateTime& now) {
        return schedule.due(now, list, [this](std::int32_t id) -> std::optional<DateTime> {
            ++lookups;
            auto it = alarms.find(id);
            return it == alarms.end() ? std::nullopt : it->second;
        });
    }

    // The schedule keeps the times it has read and the minutes it has answered between calls, so
    // each result depends on earlier calls.
    AlarmSchedule schedule;
    std::vector<std::int32_t> list;
    std::map<std::int32_t, std::optional<DateTime>> alarms;
    int lookups = 0;
};

TEST_F(AlarmScheduleTest, DueOnlyInTheirOwnMinuteInListOrder) {
    alarms = {{1, at(2150, 6, 1, 9, 45)},
              {2, at(2150, 6, 1, 9, 46)},
              {3, at(2150, 6, 1, 9, 45)},
              {4, std::nullopt}};
    // 99 and the alarm-less 4 are looked up but can never be due.
    list = {3, 2, 99, 4, 1};  // 99 names no record
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 44)).empty());
    // 3 and 1 both ring at 9:45 and come back in list order, not id order.
    EXPECT_EQ(due(at(2150, 6, 1, 9, 45)), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(lookups, 5);  // each entry read once, then kept

    EXPECT_TRUE(due(at(2150, 6, 1, 9, 45)).empty()) << "a minute is answered once";
    list = {2, 99, 4};  // the two that went off leave the list
    // Even with the rung ids gone from the list, asking for 9:45 again gives nothing.
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 45)).empty());
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 47)).empty()) << "9:46 was missed and stays missed";
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 45)).empty()) << "the clock going back rings nothing";
    // Unknown ids and empty alarms were kept too, so no later call looked anything up again.
    EXPECT_EQ(lookups, 5);
}

TEST_F(AlarmScheduleTest, ManyUnknownAlarmsAreReadInOnePass) {
    int passes = 0;
    // Bulk reader returning every known alarm time: even ids at 9:45, odd ids at 9:50.
    auto all = [&] {
        ++passes;
        std::unordered_map<std::int32_t, DateTime> found;
        for (std::int32_t id = 1; id <= 40; ++id) {
            found[id] = at(2150, 6, 1, 9, id % 2 == 0 ? 45 : 50);
        }
        return found;
    };
    for (std::int32_t id = 41; id >= 1; --id) {  // 41 names no record
        list.push_back(id);
    }
    // With no single lookup given and 41 unknown ids, the bulk reader runs once; 41 is absent from
    // its map.
    const auto ids = schedule.due(at(2150, 6, 1, 9, 45), list, {}, all);
    EXPECT_EQ(passes, 1);
    // The 20 even ids ring in the list's descending order, from 40 down to 2.
    ASSERT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids.front(), 40);
    EXPECT_EQ(ids.back(), 2);
    list.push_back(42);  // one new entry is asked for alone
    // The new id 42 is read through the single lookup, not the bulk reader.
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 46)).empty());
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(lookups, 1);
}

TEST_F(AlarmScheduleTest, AnEditedAlarmIsReadAgain) {
    alarms = {{7, at(2150, 6, 1, 9, 45)}};
    list = {7};
    // The first call stores 9:45 for id 7.
    EXPECT_TRUE(due(at(2150, 6, 1, 9, 0)).empty());
    alarms[7] = at(2150, 6, 1, 9, 0);
    // forget drops the stored time, so the edited 9:00 is read again, and the same 9:00 minute
    // asked a second time then rings 7.
    schedule.forget(7);
    EXPECT_EQ(due(at(2150, 6, 1, 9, 0)), (std::vector<std::int32_t>{7}));
}

}  // namespace
}  // namespace ledgerly
