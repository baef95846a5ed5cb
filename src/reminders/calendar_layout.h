#pragma once
// The calendar of the reminder window without widgets: the cells of the day, week, month and
// year layouts with their labels, dates and states, the captions of the two group boxes, the
// period query, and the steps of Previous and Next.
//
// Cells fill a multi-column list top to bottom, then the next column: a cell's index is
// column * rows + row (month layout: weekday * 6 + week of the month).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reminders/reminder_time.h"

namespace ledgerly {

enum class ShowBy { Day = 0, Week = 1, Month = 2, Year = 3 };

// The state of a cell selects its text colour.
enum CellState : std::int16_t {
    kCellBlank = -1,  // outside the period: grey, red text, does nothing when clicked
    kCellWeekday = 0,
    kCellToday = 1,
    kCellWeekend = 2,
    kCellHasReminder = 3,
};

struct CalendarCell {
    std::string label;
    DateTime when;  // what a click on the cell shows
    std::int16_t state = kCellWeekday;
};

struct CalendarLayout {
    static constexpr int kMaxCells = 42;

    ShowBy mode = ShowBy::Month;
    int columns = 7;
    int rows = 6;
    std::vector<CalendarCell> cells;
    int selected = -1;            // the cell to select, -1 for none
    std::string calendarCaption;  // group box 1031
    std::string listCaption;      // group box 1093
    bool weekdayHeader = false;   // static 1094, month layout only
    // Week layout: the seven days, Sunday first. Month layout: the cell of each day (index day
    // - 1). The printouts draw from them.
    std::array<CalendarDate, 7> weekDays{};
    std::vector<int> monthCellOfDay;

    // Marks the cell of a reminder starting at start as having reminders; the cell's index,
    // or -1 when no cell of the period holds it.
    int mark(const DateTime& start);
    // The cell of the period holding when, the way a reminder marks its cell; -1 for none.
    int cellFor(const DateTime& when) const;
};

// The layout of mode around shown. startHour is the first hour of the day layout (0 to 23);
// now decides the today cells.
CalendarLayout buildCalendar(ShowBy mode, const DateTime& shown, int startHour,
                             const DateTime& now);

// The query of the reminders of the shown period, on RDATE.
std::string periodQuery(ShowBy mode, const DateTime& shown);

// Previous (direction -1) or Next (+1). Day and week steps move by calendar days and keep the
// time; month and year steps keep the day of month, clamped to the target month's last day, at
// 00:00. A step that would leave the years 1900 to 2199 is not taken (shown comes back).
DateTime stepPeriod(ShowBy mode, const DateTime& shown, int direction);

// Whether a click on a cell of this mode selects a list item starting at start: the same hour
// (day), day of month (week, month) or month (year).
bool sameCellUnit(ShowBy mode, const DateTime& cell, const DateTime& start);

}  // namespace ledgerly
