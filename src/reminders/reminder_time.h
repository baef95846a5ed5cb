#pragma once
// The stored date texts of the reminder kind, over the program's calendar dates and wall-clock
// minutes (platform/calendar_dates.h):
//
//   RDATE  "%Y%m%d%H%M" of the start, then "%H%M" of the end  (16 characters)
//   ADATE  "%Y%m%d%H%M" of the alarm, "197001010000" for none (12 characters)
//
// Reading is tolerant: a damaged text (blanks, letters, a 13th month, a 25th hour) reads as
// "no date" instead of a wrong one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/calendar_dates.h"

namespace ledgerly {

// The stored texts.
inline constexpr std::string_view kNoAlarmText = "197001010000";
std::string formatStamp(const DateTime& when);  // "%Y%m%d%H%M"
std::string formatRDate(const DateTime& start, int endMinutes);
std::string formatADate(const std::optional<DateTime>& alarm);

// What a stored RDATE holds. A damaged end time reads as the start time.
struct RDateValue {
    DateTime start;
    int endMinutes = 0;
};
std::optional<RDateValue> parseRDate(std::string_view text);
// The date and time of a "%Y%m%d%H%M" text; nullopt when damaged.
std::optional<DateTime> parseStamp(std::string_view text);
// The alarm of an ADATE text: none for the 1970 year (or a damaged text).
std::optional<DateTime> parseADate(std::string_view text);
// The list's test: an alarm is set when the text does not begin with "1970".
bool adateHasAlarm(std::string_view text);

}  // namespace ledgerly
