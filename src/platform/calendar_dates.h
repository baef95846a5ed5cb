#pragma once
// Calendar dates and wall-clock times as every part of the program uses them, without widgets
// and without Qt: calendar dates (std::chrono::year_month_day) and minutes since midnight, never
// seconds since an epoch, so every year from 1900 to 2199 works and a day step never moves the
// time of day. Here live the one copy of:
//
//   - the years the program keeps (1900 to 2199) and the checks against them;
//   - weekday and month names (English, full and short) and a strftime-like formatter;
//   - the week, which starts on Sunday;
//   - the 12-hour clock (0 is 12 AM, 12 is 12 PM);
//   - the clock: the local date and time now, which tests and the LEDGERLY_CLOCK variable
//     replace.
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ledgerly {

using CalendarDate = std::chrono::year_month_day;

// The years every year list, navigation, repeat and import keeps to.
inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2199;
inline constexpr CalendarDate kFirstCalendarDay{std::chrono::year{kFirstCalendarYear},
                                                std::chrono::January, std::chrono::day{1}};
inline constexpr CalendarDate kLastCalendarDay{std::chrono::year{kLastCalendarYear},
                                               std::chrono::December, std::chrono::day{31}};
inline constexpr int kMinutesPerDay = 24 * 60;

inline constexpr bool inCalendarYears(int year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}
// A valid date of the years 1900 to 2199.
bool inCalendarRange(const CalendarDate& date);
// The nearest day of 1900 to 2199 (a valid date).
CalendarDate clampToCalendarRange(const CalendarDate& date);

// A valid date, or nullopt (month 13, 30 February, ...), whatever its year.
std::optional<CalendarDate> makeDate(int year, int month, int day);
// A valid date of the years 1900 to 2199, or nullopt.
std::optional<CalendarDate> makeCalendarDate(int year, int month, int day);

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

DateTime makeDateTime(const CalendarDate& date, int hour, int minute);

// 0 Sunday to 6 Saturday.
int weekdayOf(const CalendarDate& date);
// The first day of the week holding date: the Sunday on or before it.
CalendarDate weekStart(const CalendarDate& date);
int daysInMonth(int year, int month);
CalendarDate addDays(const CalendarDate& date, int days);
// The same day of month in the month `months` away, clamped to that month's last day
// (31 January + 1 month is 28 or 29 February).
CalendarDate addMonthsClamped(const CalendarDate& date, int months);
// A date typed as month/day/year ("1/19/2038", "01/19/38"), blanks and tabs around it ignored:
// month and day of one or two digits, the year of four digits or, where twoDigitYears allows
// it, two. A two-digit year is read as the one year it stood for while dates ran from 1970 to
// 2038 (70 to 99 are 1970 to 1999, 00 to 38 are 2000 to 2038); any other two-digit year could be
// one of three years of 1900 to 2199 and gives nothing, as does a text that is not a day of 1900
// to 2199.
enum class TwoDigitYears { Read, Refused };
std::optional<CalendarDate> parseTypedDate(std::string_view text,
                                           TwoDigitYears twoDigitYears = TwoDigitYears::Read);
// A date written year-month-day ("1993-01-05", "1900-1-1"), blanks and tabs around it ignored:
// a four-digit year, month and day of one or two digits; nothing unless a day of 1900 to 2199.
std::optional<CalendarDate> parseIsoDate(std::string_view text);

// The month delta months away; nothing when it lies outside the years 1900 to 2199.
std::optional<std::chrono::year_month> monthInRange(std::chrono::year_month ym, int delta);

const char* weekdayName(int weekday);       // "Sunday" (0) to "Saturday" (6)
const char* shortWeekdayName(int weekday);  // "Sun"
const char* monthName(int month);           // "January" (1) to "December" (12)
const char* shortMonthName(int month);      // "Jan"

// An hour on the 12-hour clock: 1 to 12 with AM or PM.
struct Hour12 {
    int hour = 12;
    bool pm = false;

    bool operator==(const Hour12&) const = default;
};
// 0 is 12 AM, 1 to 11 AM, 12 is 12 PM, 13 to 23 are 1 to 11 PM; an hour past 23 counts from
// midnight again (24 is 12 AM).
Hour12 toHour12(int hour24);
// 12 AM is 0, 12 PM is 12, h PM is h + 12 (an hour outside 1 to 12 is taken as the nearest).
int fromHour12(const Hour12& hour);

// A strftime-like format of a date and time, English names:
//   %a %A  weekday, short and full      %b %B  month, short and full
//   %d %m  day and month, two digits    %y %Y  year, two digits and all its digits
//   %H     hour 00 to 23                %M     minute, two digits
//   %I     hour 01 to 12                %p %P  "AM" or "PM", "am" or "pm"
//   %%     a percent sign
// A '_' after the '%' pads a number with a blank instead of a zero (%_I gives " 3"), a '-'
// does not pad it (%-I gives "3"). Anything else is copied.
std::string formatDateTime(std::string_view pattern, const DateTime& when);

// The clock's reading: the local date and time to the second.
struct ClockReading {
    DateTime when;
    int second = 0;  // 0 to 59

    bool operator==(const ClockReading&) const = default;
};

// The local date and time now, from the system clock unless a clock was put in its place.
ClockReading readClock();
DateTime localNow();
CalendarDate localToday();
// A clock to the minute (seconds read as 0); an empty clock gives the system clock back.
using LocalClock = std::function<DateTime()>;
void setLocalClock(LocalClock clock);
// A clock to the second; an empty clock gives the system clock back.
using SecondsClock = std::function<ClockReading()>;
void setSecondsClock(SecondsClock clock);

// A moment of the system clock (a file's time) as a local date and time.
ClockReading localTimeOf(std::time_t time);

}  // namespace ledgerly
