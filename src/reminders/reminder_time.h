#pragma once
// Dates and times of the reminder kind: calendar dates (std::chrono::year_month_day) and
// wall-clock minutes since midnight, never seconds since an epoch, so every year from 1900 to
// 2199 works and a day step never moves the time of day. The stored texts keep their forms:
//
//   RDATE  "%Y%m%d%H%M" of the start, then "%H%M" of the end  (16 characters)
//   ADATE  "%Y%m%d%H%M" of the alarm, "197001010000" for none (12 characters)
//
// Reading is tolerant: a damaged text (blanks, letters, a 13th month, a 25th hour) reads as
// "no date" instead of a wrong one. Weekday and month names are English.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ledgerly {

using CalendarDate = std::chrono::year_month_day;

inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2199;
inline constexpr int kMinutesPerDay = 24 * 60;

// A local date and wall-clock time to the minute.
struct DateTime {
    CalendarDate date{std::chrono::year{1970}, std::chrono::month{1}, std::chrono::day{1}};
    int minutes = 0;  // since midnight, 0 to 1439

    int year() const { return static_cast<int>(date.year()); }
    int month() const { return static_cast<int>(static_cast<unsigned>(date.month())); }
    int day() const { return static_cast<int>(static_cast<unsigned>(date.day())); }
    int hour() const { return minutes / 60; }
    int minute() const { return minutes % 60; }

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& other) const {
        if (date != other.date) {
            return date <=> other.date;
        }
        return minutes <=> other.minutes;
    }
};

// A valid date, or nullopt (month 13, 30 February, ...).
std::optional<CalendarDate> makeDate(int year, int month, int day);
DateTime makeDateTime(const CalendarDate& date, int hour, int minute);

// 0 Sunday to 6 Saturday.
int weekdayOf(const CalendarDate& date);
int daysInMonth(int year, int month);
CalendarDate addDays(const CalendarDate& date, int days);
// The same day of month in the month `months` away, clamped to that month's last day
// (31 January + 1 month is 28 or 29 February).
CalendarDate addMonthsClamped(const CalendarDate& date, int months);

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

// A strftime-like format of a date and time with English names: %a %A %b %B %d %m %y %Y %H %M
// %%; anything else is copied.
std::string formatDateTime(std::string_view pattern, const DateTime& when);
const char* weekdayName(int weekday);       // "Sunday"
const char* shortWeekdayName(int weekday);  // "Sun"
const char* monthName(int month);           // "January" (1 to 12)
const char* shortMonthName(int month);      // "Jan"

// The local date and time now, from the system clock; tests put a fixed clock in its place.
DateTime localNow();
using LocalClock = std::function<DateTime()>;
// Replaces the clock of localNow(); an empty clock gives the system clock back.
void setLocalClock(LocalClock clock);

}  // namespace ledgerly
