/*
 * Lays out the reminder calendar's cells for a day, week, month or year view and answers which
 * cell a time falls in. buildCalendar fills a CalendarLayout through one builder per mode, each
 * setting the grid size, every cell's label, time and state, the selected cell and the two
 * captions. cellFor and mark then place reminder start times on that layout, while periodQuery,
 * stepPeriod and sameCellUnit give the table query, the next or previous period and the cell match
 * for the same mode.
 */
#include "reminders/calendar_layout.h"

#include <cstdio>

#include "reminders/reminder_table.h"

namespace ledgerly {

namespace {

std::string twoDigits(int value) {
    char buf[16];
    // "%2d" pads to two characters with a space, so 7 gives " 7".
    std::snprintf(buf, sizeof buf, "%2d", value);
    return buf;
}

// "%2d %s" of the hour n of a day that may run past midnight (n up to 34).
std::string hourLabel(int n) {
    return formatDateTime("%_I %p", DateTime{CalendarDate{}, (n % 24) * 60});
}

void buildDay(CalendarLayout& c, const DateTime& shown, int startHour, const DateTime& now) {
    c.columns = 2;
    c.rows = 6;
    for (int i = 0; i < 12; ++i) {
        const int n = startHour + i;
        CalendarCell cell;
        cell.label = hourLabel(n);
        // Hours from 24 on belong to the next day: startHour 20 gives cells for hours 20 to 31,
        // the last four dated tomorrow at hours 0 to 7, each keeping shown's minute.
        cell.when = n < 24 ? DateTime{shown.date, n * 60 + shown.minute()}
                           : DateTime{addDays(shown.date, 1), (n - 24) * 60 + shown.minute()};
        // The clock's hour is today's colour whatever day is shown.
        cell.state = n == now.hour() ? kCellToday : kCellWeekday;
        // Those next-day cells are blanked after the colour is chosen, so blank wins over today.
        if (n >= 24) {
            cell.state = kCellBlank;
        }
        // Only hours below 24 can match the shown hour, so a shown hour before startHour selects
        // no cell here.
        if (n == shown.hour()) {
            c.selected = i;
        }
        c.cells.push_back(std::move(cell));
    }
    c.calendarCaption = formatDateTime("%a, %b %d, %Y", shown);
    c.listCaption = formatDateTime("Reminders for: %A, %B %d, %Y", shown);
}

void buildWeek(CalendarLayout& c, const DateTime& shown, const DateTime& now) {
    c.columns = 2;
    c.rows = 4;
    const CalendarDate sunday = weekStart(shown.date);
    for (int i = 0; i < 7; ++i) {
        const CalendarDate day = addDays(sunday, i);
        c.weekDays[static_cast<std::size_t>(i)] = day;
        CalendarCell cell;
        cell.when = DateTime{day, shown.minutes};
        cell.label = std::string(weekdayName(i)) + " " +
                     twoDigits(static_cast<int>(static_cast<unsigned>(day.day())));
        cell.state = day == now.date ? kCellToday : kCellWeekday;
        // Weekend colour replaces today's, and the range check below replaces both.
        if (i == 0 || i == 6) {
            cell.state = kCellWeekend;
        }
        // The days before 1900 and after 2199 of the first and last weeks are not offered.
        if (!inCalendarRange(day)) {
            cell.state = kCellBlank;
        }
        c.cells.push_back(std::move(cell));
    }
    // An eighth, blank cell fills the 2 by 4 grid.
    CalendarCell blank;
    blank.state = kCellBlank;
    c.cells.push_back(blank);
    // The cells start on the week's Sunday, so the shown day's weekday is also its cell index.
    c.selected = weekdayOf(shown.date);
    const DateTime saturday{c.weekDays[6], 0};
    const std::string span =
        formatDateTime("%m/%d/%Y - ", DateTime{sunday, 0}) + formatDateTime("%m/%d/%Y", saturday);
    c.calendarCaption = "Week of: " + span;
    c.listCaption = "Reminders for the Week of: " + span;
}

void buildMonth(CalendarLayout& c, const DateTime& shown, const DateTime& now) {
    c.columns = 7;
    c.rows = 6;
    c.weekdayHeader = true;
    // Every slot starts blank and dated shown, so slots before the 1st and after the last day stay
    // blank.
    c.cells.assign(CalendarLayout::kMaxCells, CalendarCell{"", shown, kCellBlank});
    const int y = shown.year();
    const int m = shown.month();
    const int days = daysInMonth(y, m);
    const CalendarDate first = *makeDate(y, m, 1);
    const int firstWeekday = weekdayOf(first);
    c.monthCellOfDay.assign(static_cast<std::size_t>(days), -1);
    for (int d = 1; d <= days; ++d) {
        const int slot = firstWeekday + d - 1;
        const int weekday = slot % 7;
        const int week = slot / 7;
        // Cells run down each weekday column: with the 1st on a Wednesday (3), day 10 has slot 12,
        // weekday 5, week 1 and index 5 * 6 + 1 = 31.
        const int index = weekday * c.rows + week;
        CalendarCell& cell = c.cells[static_cast<std::size_t>(index)];
        const CalendarDate day = addDays(first, d - 1);
        cell.label = twoDigits(d);
        cell.when = DateTime{day, shown.minutes};
        cell.state = day == now.date ? kCellToday : kCellWeekday;
        if (weekday == 0 || weekday == 6) {
            cell.state = kCellWeekend;
        }
        // monthCellOfDay maps day d to its cell index at position d - 1.
        c.monthCellOfDay[static_cast<std::size_t>(d - 1)] = index;
        if (d == shown.day()) {
            c.selected = index;
        }
    }
    c.calendarCaption = formatDateTime("%B %Y", shown);
    c.listCaption = formatDateTime("Reminders for: %B %Y", shown);
}

void buildYear(CalendarLayout& c, const DateTime& shown, const DateTime& now) {
    c.columns = 2;
    c.rows = 6;
    for (int m = 1; m <= 12; ++m) {
        CalendarCell cell;
        cell.label = monthName(m);
        // The shown day of month, clamped, so each cell lies in its own month.
        cell.when = DateTime{addMonthsClamped(shown.date, m - shown.month()), shown.minutes};
        // Compares the month only, so the clock's month is coloured in any shown year.
        cell.state = m == now.month() ? kCellToday : kCellWeekday;
        c.cells.push_back(std::move(cell));
    }
    c.selected = shown.month() - 1;
    c.calendarCaption = formatDateTime("%Y", shown);
    c.listCaption = formatDateTime("Reminders for: %Y", shown);
}

}  // namespace

CalendarLayout buildCalendar(ShowBy mode, const DateTime& shown, int startHour,
                             const DateTime& now) {
    CalendarLayout c;
    c.mode = mode;
    switch (mode) {
        case ShowBy::Day:
            buildDay(c, shown, startHour, now);
            break;
        case ShowBy::Week:
            buildWeek(c, shown, now);
            break;
        case ShowBy::Month:
            buildMonth(c, shown, now);
            break;
        case ShowBy::Year:
            buildYear(c, shown, now);
            break;
    }
    return c;
}

int CalendarLayout::cellFor(const DateTime& when) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CalendarCell& cell = cells[i];
        // Blank cells, including next-day hours and out-of-range days, never match.
        if (cell.state == kCellBlank) {
            continue;
        }
        // Day mode matches date and hour, Year mode year and month, Week and Month the date alone;
        // the first match wins and -1 means none.
        const bool hit = mode == ShowBy::Day
                             ? cell.when.date == when.date && cell.when.hour() == when.hour()
                         : mode == ShowBy::Year
                             ? cell.when.year() == when.year() && cell.when.month() == when.month()
                             : cell.when.date == when.date;
        if (hit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CalendarLayout::mark(const DateTime& start) {
    const int i = cellFor(start);
    if (i >= 0) {
        // The reminder state replaces whatever state the cell had, today or weekend alike.
        cells[static_cast<std::size_t>(i)].state = kCellHasReminder;
    }
    return i;
}

std::string periodQuery(ShowBy mode, const DateTime& shown) {
    switch (mode) {
        case ShowBy::Day:
            return ReminderTable::dayQuery(shown.date);
        case ShowBy::Week: {
            const CalendarDate sunday = weekStart(shown.date);
            // The span covers Sunday to Saturday of shown's week, the same days the week view
            // shows.
            return ReminderTable::spanQuery(sunday, addDays(sunday, 6));
        }
        case ShowBy::Month:
            return ReminderTable::monthQuery(shown.year(), shown.month());
        case ShowBy::Year:
            break;
    }
    return ReminderTable::yearQuery(shown.year());
}

DateTime stepPeriod(ShowBy mode, const DateTime& shown, int direction) {
    DateTime next = shown;
    switch (mode) {
        case ShowBy::Day:
            next.date = addDays(shown.date, direction);
            break;
        case ShowBy::Week:
            next.date = addDays(shown.date, 7 * direction);
            break;
        case ShowBy::Month:
            // Month and Year steps reset the time to midnight, while Day and Week keep shown's
            // time.
            next = DateTime{addMonthsClamped(shown.date, direction), 0};
            break;
        case ShowBy::Year:
            next = DateTime{addMonthsClamped(shown.date, 12 * direction), 0};
            break;
    }
    // A step leaving the calendar's range returns shown unchanged.
    return inCalendarRange(next.date) ? next : shown;
}

bool sameCellUnit(ShowBy mode, const DateTime& cell, const DateTime& start) {
    switch (mode) {
        case ShowBy::Day:
            // Only the one field is compared, not the full date: Week and Month compare the day of
            // month, Year the month.
            return cell.hour() == start.hour();
        case ShowBy::Week:
        case ShowBy::Month:
            return cell.day() == start.day();
        case ShowBy::Year:
            break;
    }
    return cell.month() == start.month();
}

}  // namespace ledgerly
