#pragma once
// The page layouts of the reminder printout, drawn on a device context with a page's geometry.
// The body font is selected between the steps of a page.
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "reminders/reminder_printout.h"

namespace ledgerly {

class ReminderPagePainter {
public:
    ReminderPagePainter(DeviceContext& dc, const ReminderPageGeometry& geometry,
                        const ReminderPrintSettings& settings);

    // The day's date and "To Do List" as headings, then rows two lines high down to the content
    // bottom: the time column, a reminder each, and a to-do item each with a box to tick. The
    // agenda labels the rows with half hours from the start hour and puts each reminder in the
    // row of its half hour, or in the next free row when that one is taken or lies before the
    // start hour; the screen type takes the reminders one a row in list order.
    void drawDaily(std::chrono::year_month_day day, const std::vector<PrintedReminder>& reminders,
                   bool agenda);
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
