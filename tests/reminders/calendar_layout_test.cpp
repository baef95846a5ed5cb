// The calendar layouts, captions, steps and list lines, without widgets.
#include <gtest/gtest.h>

#include "reminders/calendar_layout.h"
#include "reminders/reminder_list_line.h"

namespace ledgerly {
namespace {

// Helpers for dates the tests know to exist; at defaults to midnight.
CalendarDate ymd(int y, int m, int d) {
    return makeDate(y, m, d).value();
}

DateTime at(int y, int m, int d, int h = 0, int mi = 0) {
    return makeDateTime(ymd(y, m, d), h, mi);
}

// Cells run down the columns, six rows to a weekday, so a cell's index is weekday × 6 + row.
// Saturday the 1st is 6 × 6 + 0 = 36, Sunday the 30th is 5 and Tuesday the 4th is 13. Labels pad
// the day to two characters, monthCellOfDay maps day − 1 to its cell, and the selected cell keeps
// the shown 10:00.
TEST(CalendarLayout, MonthOf31DaysStartingOnSaturdayFillsSixRows) {
    // March 2025 begins on a Saturday.
    const CalendarLayout c = buildCalendar(ShowBy::Month, at(2025, 3, 18, 10), 7, at(2025, 3, 4));
    ASSERT_EQ(c.cells.size(), 42u);
    EXPECT_EQ(c.cells[36].label, " 1");
    EXPECT_EQ(c.cells[36].state, kCellWeekend);
    EXPECT_EQ(c.cells[5].label, "30");
    EXPECT_EQ(c.cells[5].state, kCellWeekend);
    EXPECT_EQ(c.cells[11].label, "31");
    EXPECT_EQ(c.cells[0].state, kCellBlank);
    EXPECT_EQ(c.cells[0].label, "");
    EXPECT_EQ(c.cells[2 * 6 + 1].state, kCellToday);  // Tuesday 4th
    EXPECT_EQ(c.monthCellOfDay[0], 36);
    EXPECT_EQ(c.selected, c.monthCellOfDay[17]);
    EXPECT_EQ(c.cells[static_cast<std::size_t>(c.selected)].when, at(2025, 3, 18, 10));
    EXPECT_TRUE(c.weekdayHeader);
    EXPECT_EQ(c.calendarCaption, "March 2025");
    EXPECT_EQ(c.listCaption, "Reminders for: March 2025");
}

// The third argument is the first hour shown. Twelve cells from 15 reach hour 26, and hours 24 to
// 26 belong to the next day, so they are blank. Today is marked by the clock's hour even on
// another date, and the selected cell keeps the shown minutes.
TEST(CalendarLayout, DayFromThreeInTheAfternoonRunsPastMidnightIntoBlankCells) {
    const CalendarLayout c = buildCalendar(ShowBy::Day, at(2041, 6, 2, 16, 20), 15,
                                           at(2041, 6, 9, 17, 5));  // another day
    ASSERT_EQ(c.cells.size(), 12u);
    EXPECT_EQ(c.cells[0].label, " 3 PM");
    EXPECT_EQ(c.cells[8].label, "11 PM");
    EXPECT_EQ(c.cells[9].label, "12 AM");
    EXPECT_EQ(c.cells[10].label, " 1 AM");
    EXPECT_EQ(c.cells[11].label, " 2 AM");
    for (int i : {9, 10, 11}) {
        EXPECT_EQ(c.cells[static_cast<std::size_t>(i)].state, kCellBlank) << i;
    }
    EXPECT_EQ(c.cells[2].state, kCellToday);  // the clock's hour, 17, on another day
    EXPECT_EQ(c.selected, 1);                 // 16:00
    EXPECT_EQ(c.cells[1].when, at(2041, 6, 2, 16, 20));
    EXPECT_EQ(c.calendarCaption, "Sun, Jun 02, 2041");
    EXPECT_EQ(c.listCaption, "Reminders for: Sunday, June 02, 2041");
    // Morning: 0 is 12 AM, noon 12 PM; the shown hour outside the twelve selects nothing.
    const CalendarLayout m = buildCalendar(ShowBy::Day, at(2041, 6, 2, 20), 0, at(2041, 6, 2, 3));
    EXPECT_EQ(m.cells[0].label, "12 AM");
    EXPECT_EQ(m.cells[3].state, kCellToday);
    EXPECT_EQ(m.selected, -1);
    // Starting at 7, cell 5 is hour 12, which shows as 12 PM.
    EXPECT_EQ(buildCalendar(ShowBy::Day, at(2041, 6, 2), 7, at(2041, 6, 2)).cells[5].label,
              "12 PM");
}

// There are seven day cells from Sunday and a blank eighth. A Saturday that is today still shows
// as weekend, while a weekday that is today shows as today. The week view has no weekday header.
TEST(CalendarLayout, WeekWithTodayOnSaturdayShowsItAsWeekend) {
    // Saturday 4 January 2031; the week runs from Sunday 29 December 2030.
    const CalendarLayout c = buildCalendar(ShowBy::Week, at(2031, 1, 1, 9, 30), 7, at(2031, 1, 4));
    ASSERT_EQ(c.cells.size(), 8u);
    EXPECT_EQ(c.cells[0].label, "Sunday 29");
    EXPECT_EQ(c.cells[3].label, "Wednesday  1");
    EXPECT_EQ(c.cells[6].state, kCellWeekend);
    EXPECT_EQ(c.cells[7].state, kCellBlank);
    EXPECT_EQ(c.selected, 3);
    EXPECT_EQ(c.cells[3].when, at(2031, 1, 1, 9, 30));
    EXPECT_EQ(c.calendarCaption, "Week of: 12/29/2030 - 01/04/2031");
    EXPECT_EQ(c.listCaption, "Reminders for the Week of: 12/29/2030 - 01/04/2031");
    const CalendarLayout mid = buildCalendar(ShowBy::Week, at(2031, 1, 1), 7, at(2031, 1, 2));
    EXPECT_EQ(mid.cells[4].state, kCellToday);
    EXPECT_FALSE(mid.weekdayHeader);
}

// Days before 1900 or after 2199 are blank, and cellFor finds no cell for them, though the caption
// still spans the whole week. In the last week, cells 3 to 6, Wednesday to Saturday, are blank.
TEST(CalendarLayout, WeekDaysOutsideTheYearsAreNotOffered) {
    // 1 January 1900 is a Monday: its week begins on Sunday 31 December 1899. 31 December 2199
    // is a Tuesday: its week ends on Saturday 4 January 2200.
    const CalendarLayout first = buildCalendar(ShowBy::Week, at(1900, 1, 3, 9), 7, at(1900, 1, 3));
    EXPECT_EQ(first.cells[0].state, kCellBlank);
    EXPECT_EQ(first.cells[1].state, kCellWeekday);
    EXPECT_EQ(first.cellFor(at(1899, 12, 31, 9)), -1);
    EXPECT_EQ(first.calendarCaption, "Week of: 12/31/1899 - 01/06/1900");
    const CalendarLayout last = buildCalendar(ShowBy::Week, at(2199, 12, 30), 7, at(2199, 12, 31));
    EXPECT_EQ(last.cells[2].state, kCellToday);
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(last.cells[static_cast<std::size_t>(i)].state, kCellBlank) << i;
    }
    EXPECT_EQ(last.selected, 1);
}

// Each month cell keeps the shown day and hour, clamped to the month's length: 31 becomes 29 in
// February 2044 and 30 in April. Today marks its month whatever the year.
TEST(CalendarLayout, YearCellsStayInTheirMonths) {
    const CalendarLayout c = buildCalendar(ShowBy::Year, at(2044, 1, 31, 8), 7, at(1999, 5, 1));
    ASSERT_EQ(c.cells.size(), 12u);
    EXPECT_EQ(c.cells[1].label, "February");
    EXPECT_EQ(c.cells[1].when, at(2044, 2, 29, 8));
    EXPECT_EQ(c.cells[3].when, at(2044, 4, 30, 8));
    EXPECT_EQ(c.cells[4].state, kCellToday);  // May, whatever the year
    EXPECT_EQ(c.selected, 0);
    EXPECT_EQ(c.calendarCaption, "2044");
}

// mark returns the cell it sets to kCellHasReminder, or -1 outside the period. Day cells here
// cover hours 7 to 18, so 8:45 lands in cell 1 and 20:00 lands nowhere. The week of Saturday the
// 1st starts on Sunday the 23rd. periodQuery compares the first 8, 6 or 4 characters of RDATE, and
// the week uses an inclusive range.
TEST(CalendarLayout, MarkingAndQueriesPerMode) {
    CalendarLayout month = buildCalendar(ShowBy::Month, at(2025, 3, 1), 7, at(2000, 1, 1));
    EXPECT_EQ(month.mark(at(2025, 3, 30, 9)), 5);
    EXPECT_EQ(month.cells[5].state, kCellHasReminder);
    EXPECT_EQ(month.mark(at(2025, 4, 1, 9)), -1);
    CalendarLayout day = buildCalendar(ShowBy::Day, at(2025, 3, 1), 7, at(2000, 1, 1));
    EXPECT_EQ(day.mark(at(2025, 3, 1, 8, 45)), 1);
    EXPECT_EQ(day.mark(at(2025, 3, 1, 20)), -1);
    CalendarLayout week = buildCalendar(ShowBy::Week, at(2025, 3, 1), 7, at(2000, 1, 1));
    EXPECT_EQ(week.mark(at(2025, 2, 23, 8)), 0);
    CalendarLayout year = buildCalendar(ShowBy::Year, at(2025, 3, 1), 7, at(2000, 1, 1));
    EXPECT_EQ(year.mark(at(2025, 12, 31, 23)), 11);

    EXPECT_EQ(periodQuery(ShowBy::Day, at(2025, 3, 1)), "SUBSTR(RDATE, 1, 8) = '20250301'");
    EXPECT_EQ(periodQuery(ShowBy::Week, at(2025, 3, 1)),
              "SUBSTR(RDATE, 1, 8) >= '20250223' .AND. SUBSTR(RDATE, 1, 8) <= '20250301'");
    EXPECT_EQ(periodQuery(ShowBy::Month, at(1900, 3, 1)), "SUBSTR(RDATE, 1, 6) = '190003'");
    EXPECT_EQ(periodQuery(ShowBy::Year, at(2199, 3, 1)), "SUBSTR(RDATE, 1, 4) = '2199'");
}

// Day and week steps keep the wall-clock time across daylight-saving changes and past the signed
// 32-bit seconds limit. Month and year steps clamp the day to the target month and drop the time
// to midnight. A step that would leave 1900 to 2199 is not taken, and the time is kept.
TEST(CalendarSteps, EveryModeAndItsLimits) {
    struct Case {
        ShowBy mode;
        DateTime from;
        int direction;
        DateTime to;
    };
    const Case cases[] = {
        // Day steps across the daylight-saving changes keep the wall-clock time.
        {ShowBy::Day, at(2026, 3, 28, 9), 1, at(2026, 3, 29, 9)},
        {ShowBy::Day, at(2026, 3, 8, 9), 1, at(2026, 3, 9, 9)},
        {ShowBy::Day, at(2026, 10, 25, 9), -1, at(2026, 10, 24, 9)},
        {ShowBy::Week, at(2026, 10, 20, 9, 15), 1, at(2026, 10, 27, 9, 15)},
        {ShowBy::Day, at(2038, 1, 19, 3, 14), 1, at(2038, 1, 20, 3, 14)},
        {ShowBy::Month, at(2026, 1, 31, 9), 1, at(2026, 2, 28)},
        {ShowBy::Month, at(2026, 12, 15, 9), 1, at(2027, 1, 15)},
        {ShowBy::Month, at(2026, 1, 15, 9), -1, at(2025, 12, 15)},
        {ShowBy::Year, at(2024, 2, 29, 9), 1, at(2025, 2, 28)},
        {ShowBy::Year, at(2037, 6, 1), 1, at(2038, 6, 1)},
        {ShowBy::Year, at(2038, 6, 1), 1, at(2039, 6, 1)},
        // The ends of the calendar: the step is not taken.
        {ShowBy::Year, at(2199, 5, 5, 7), 1, at(2199, 5, 5, 7)},
        {ShowBy::Year, at(1900, 5, 5, 7), -1, at(1900, 5, 5, 7)},
        {ShowBy::Year, at(2198, 5, 5, 7), 1, at(2199, 5, 5)},
        {ShowBy::Month, at(2199, 12, 1), 1, at(2199, 12, 1)},
        {ShowBy::Month, at(1900, 1, 31), -1, at(1900, 1, 31)},
        {ShowBy::Day, at(2199, 12, 31, 9), 1, at(2199, 12, 31, 9)},
        {ShowBy::Week, at(1900, 1, 3, 9), -1, at(1900, 1, 3, 9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepPeriod(c.mode, c.from, c.direction), c.to)
            << formatStamp(c.from) << " by " << c.direction << " mode " << static_cast<int>(c.mode);
    }
}

// The stamp 199511050845 adds the "(A) " mark and 197001010000 adds none. RDATE holds 19951105,
// 09:00 and 10:30. With the fourth option character 1 the times follow "@ ", and with 0 a single
// blank stands in. Day lines have no date; week and month lines start with the weekday and day,
// year lines with the month and day, each followed by a tab.
TEST(ReminderListLine, FormsWithAndWithoutTimes) {
    const std::string rdate = "1995110509001030";
    const std::string marked = markedReminderText("Dentist", "199511050845");
    EXPECT_EQ(marked, "(A) Dentist");
    EXPECT_EQ(markedReminderText("Dentist", "197001010000"), "Dentist");
    struct Case {
        ShowBy mode;
        const char* options;
        const char* line;
    };
    const Case cases[] = {
        {ShowBy::Day, "0711000000", "09:00am - 10:30am (A) Dentist"},
        {ShowBy::Month, "0711000000", "Sun 05\t@ 09:00am - 10:30am (A) Dentist"},
        {ShowBy::Week, "0711000000", "Sun 05\t@ 09:00am - 10:30am (A) Dentist"},
        {ShowBy::Year, "0711000000", "Nov 05\t@ 09:00am - 10:30am (A) Dentist"},
        {ShowBy::Day, "0710000000", " (A) Dentist"},
        {ShowBy::Week, "0710000000", "Sun 05\t (A) Dentist"},
        {ShowBy::Year, "0710000000", "Nov 05\t (A) Dentist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reminderListLine(marked, rdate, c.mode, c.options), c.line) << c.line;
    }
    // Minutes after midnight: 0 is 12:00am and 725 is 12:05pm.
    EXPECT_EQ(twelveHourTime(0), "12:00am");
    EXPECT_EQ(twelveHourTime(12 * 60 + 5), "12:05pm");
    EXPECT_EQ(twelveHourTime(23 * 60 + 59), "11:59pm");
    // 100 characters of the text, the mark included; multi-byte characters count once.
    const std::string longText(120, 'x');
    EXPECT_EQ(reminderListLine(longText, rdate, ShowBy::Day, "0710000000"),
              " " + std::string(100, 'x'));
    EXPECT_EQ(reminderListLine("(A) " + longText, rdate, ShowBy::Day, "0710000000"),
              " (A) " + std::string(96, 'x'));
    // Each ü is two bytes in UTF-8, so 100 of them plus the leading blank make 201 bytes.
    std::string umlauts;
    for (int i = 0; i < 120; ++i) {
        umlauts += "ü";
    }
    EXPECT_EQ(reminderListLine(umlauts, rdate, ShowBy::Day, "0710000000").size(), 201u);
    // An unreadable RDATE lists the text with no date.
    EXPECT_EQ(reminderListLine("Lost", "19951305xx", ShowBy::Month, "0711000000"), "\t Lost");
}

}  // namespace
}  // namespace ledgerly
