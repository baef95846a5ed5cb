#pragma once
// The texts a reminder printout puts on paper: dates in the calendar's patterns, the reminders
// list lines it prints from, and the text of a small month calendar. Plain functions of values.
#include <QString>
#include <chrono>

#include "reminders/calendar_layout.h"
#include "reminders/reminder_printout.h"
#include "reminders/reminder_time.h"

namespace ledgerly {

// A date in a pattern of formatDateTime ("%A, %B %d, %Y").
QString formatPrintDate(std::chrono::year_month_day day, const char* pattern);

// Number of week rows the month layout of a month fills: 4, 5 or 6.
int monthWeekRows(std::chrono::year_month ym);

// The reminders list line of a printed reminder in a Show By mode, with or without its times.
QString printedListLine(const PrintedReminder& reminder, ShowBy mode, bool showTime);

// The text of a small month calendar: the weekday header "  S   M  Tu   W  Th   F   S", two line
// ends, then the days four characters each, the first week indented by four blanks a weekday
// before the 1st, a line end after each Saturday and four blanks after the last day until its
// week is complete.
QString smallCalendarText(std::chrono::year_month ym);

}  // namespace ledgerly
