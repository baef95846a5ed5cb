#pragma once
// The line of the reminders list for one record, from its stored texts.
#include <string>
#include <string_view>

#include "reminders/calendar_layout.h"

namespace ledgerly {

inline constexpr std::size_t kReminderLineTextChars = 100;
inline constexpr const char* kAlarmMark = "(A) ";

// The text as listed: "(A) " before it when adate holds an alarm (it does not begin with
// "1970").
std::string markedReminderText(const std::string& text, std::string_view adate);

// The list line of a reminder whose marked text is text and whose RDATE is rdate. With show
// times on (position 4 of the option string '1'): day "09:00am - 10:30am", week and month
// "Sun 05\t@ 09:00am - 10:30am", year "Nov 05\t@ ..."; off: nothing, "Sun 05\t", "Nov 05\t".
// Then a blank and the first 100 characters of text. An unreadable RDATE gives no date part.
std::string reminderListLine(const std::string& text, std::string_view rdate, ShowBy mode,
                             const std::string& options);

// A line of the Find results, over the whole table: the year form with the four-digit year,
// "Nov 05, 1995\t@ 09:00am - 10:30am" (without times "Nov 05, 1995\t"), a blank and the text.
std::string reminderFindLine(const std::string& text, std::string_view rdate,
                             const std::string& options);

// "09:00am": the 12-hour clock (0 is 12 am, 12 is 12 pm).
std::string twelveHourTime(int minutes);

}  // namespace ledgerly
