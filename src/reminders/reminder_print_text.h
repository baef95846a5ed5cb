#pragma once
// The texts a reminder printout puts on paper: dates in the calendar's patterns, the reminders
// list lines it prints from, and the text of a small month calendar. Plain functions of values.
#include <QString>
#include <chrono>

#include "reminders/reminder_time.h"

namespace ledgerly {

// A date in a pattern of formatDateTime ("%A, %B %d, %Y").
QString formatPrintDate(std::chrono::year_month_day day, const char* pattern);

// The Sunday on or before a day.
std::chrono::year_month_day sundayOf(std::chrono::year_month_day day);

// Number of week rows the month layout of a month fills: 4, 5 or 6.
int monthWeekRows(std::chrono::year_month ym);

// A month moved by delta months, its year held within the calendar's years.
std::chrono::year_month shiftMonth(std::chrono::year_month ym, int delta);

// A wall-clock time (minutes since midnight) on the 12-hour clock as "hh:mm" followed by "am" or
// "pm": 0:05 is "12:05am", 13:30 "01:30pm".
QString clockText(int minutes);

// The reminders list line of a reminder in the day and week layouts: with times
// "09:00am - 10:30am" (day) or "Sun 05\t@ 09:00am - 10:30am" (week), without them nothing (day)
// or "Sun 05\t" (week); then a blank and the first 100 characters of the text, which carries
// "(A) " before it when the reminder has an alarm.
QString dayListText(int start, int end, const QString& text, bool alarm, bool showTime);
QString weekListText(std::chrono::year_month_day day, int start, int end, const QString& text,
                     bool alarm, bool showTime);

// The text of a small month calendar: the weekday header "  S   M  Tu   W  Th   F   S", two line
// ends, then the days four characters each, the first week indented by four blanks a weekday
// before the 1st, a line end after each Saturday and four blanks after the last day until its
// week is complete.
QString smallCalendarText(std::chrono::year_month ym);

}  // namespace ledgerly
