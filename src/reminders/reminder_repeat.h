#pragma once
// The occurrences of a repeating reminder. A repeat is never stored as a rule: each occurrence
// becomes a record of its own, at the first reminder's time of day, and these functions say on
// which dates. They know nothing of tables or windows.
#include <vector>

#include "reminders/reminder_time.h"

namespace ledgerly {

// The repeat kinds in the numbering the Add Reminder dialog hands to the view.
enum class RepeatKind : int {
    None = -1,
    Daily = 0,
    Weekly = 1,
    MonthlyByDay = 2,
    MonthlyByWeekday = 3,
    YearlyByDay = 4,
    YearlyByWeekday = 5,
};

// A kind from its stored number; anything outside 0 to 5 is None.
RepeatKind repeatKindFromInt(int value);

// The week of the month a day falls in: days 1-7 are 1, 8-14 are 2, ... 29-31 are 5.
int weekOfMonth(unsigned day);

// The dates of the occurrences that follow a reminder starting at `start`, in order, for as long
// as the occurrence (at the start's time of day) is not later than `until` and lies in the
// calendar's years. The first reminder itself is not among them.
//
// Monthly and yearly by day keep the day of month, lowered to the month's last day when the
// month is shorter, and once lowered it stays lowered. Monthly and yearly by weekday keep the
// weekday and its week of the month; a fifth weekday falls back to the fourth in a month that
// has no fifth.
std::vector<CalendarDate> repeatDates(const DateTime& start, RepeatKind kind,
                                      const DateTime& until);

}  // namespace ledgerly
