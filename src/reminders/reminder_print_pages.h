#pragma once
// The page layouts of the reminder printout, drawn on a device context with a page's geometry.
// The body font is selected between the steps of a page.
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "reminders/reminder_printout.h"

namespace ledgerly {

// The row each reminder of a day takes on the daily pages, counted on from the first page's
// first row. The agenda puts a reminder in the row of its half hour from the start hour, or in
// the next free row when that one is taken or lies before the first; the screen type takes the
// reminders one a row in list order.
std::vector<int> dailyRows(const std::vector<PrintedReminder>& reminders, int startHour,
                           bool agenda);
// The rows a day needs for the rows of its reminders (from dailyRows) and its to-do items, one
// a row.
int dailyRowsNeeded(const std::vector<int>& rows, std::size_t todoCount);
// The rows two lines high that fit a daily page above the content bottom.
int dailyRowsPerPage(const ReminderPageGeometry& geometry);

class ReminderPagePainter {
public:
    ReminderPagePainter(DeviceContext& dc, const ReminderPageGeometry& geometry,
                        const ReminderPrintSettings& settings);

    // The day's date and "To Do List" as headings, then rows two lines high down to the content
    // bottom from row firstRow on (a later page of the day goes on where the one before ended,
    // as far as the day needs rows):
    // the time column, the reminder dailyRows places there, and to-do item `row` with a box to
    // tick. The agenda labels the rows with their half hours.
    void drawDaily(std::chrono::year_month_day day, const std::vector<PrintedReminder>& reminders,
                   bool agenda, int firstRow = 0);
    // The week of day, Sunday to Saturday, in two columns of four boxes, the last one the to-do
    // list.
    void drawWeek(std::chrono::year_month_day day, const std::vector<PrintedReminder>& reminders);
    // A row of weekday names and a row of seven day cells a week.
    void drawMonth(std::chrono::year_month ym, const std::vector<PrintedReminder>& reminders);
    // Four bands of three small calendars.
    void drawYear(std::chrono::year y);
    // Three month blocks side by side in band: a framed title and the framed month text. A month
    // outside the calendar's years leaves its place empty.
    void drawSmallCalendars(const Rect& band,
                            const std::array<std::optional<std::chrono::year_month>, 3>& months);

private:
    void drawTitle(const QString& title);
    // One line of text, single-line and vertically centred in rect, in the selected font.
    void drawLine(const QString& text, Rect rect);
    void dottedLine(int left, int right, int y);

    DeviceContext& dc_;
    const ReminderPageGeometry& g_;
    const ReminderPrintSettings& s_;
    FontDesc reduced_;  // the body font at 3/4 height
};

}  // namespace ledgerly
