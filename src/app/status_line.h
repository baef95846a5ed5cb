#pragma once
// Texts of the status line's panes, as plain functions of the clock's reading and the counts.
#include <QString>
#include <cstdint>

#include "platform/calendar_dates.h"

namespace ledgerly {

// Pane 1: "%A, %B %d, %Y", English names: "Wednesday, January 05, 1994". Empty for a date
// that is not a valid calendar date.
QString statusDateText(const CalendarDate& date);
// Pane 2: the 12-hour clock as the program always showed it: hours above 12 lose 12, hour 0
// stays 00; "%02d:%02d:%02d " then "AM" (before noon) or "PM".
QString statusTimeText(const ClockReading& time);
// Pane 0: "%ld items visible/%ld items in file." or empty when the file count is negative.
QString statusCountsText(std::int32_t visibleCount, std::int32_t fileCount);

}  // namespace ledgerly
