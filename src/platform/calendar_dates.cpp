/*
 * Builds, checks, steps, parses and formats calendar dates and minute-based times, and reads the
 * local clock. Construction and parsing go through makeDate and makeCalendarDate, so only valid
 * dates, within 1900 to 2199 where asked, come back. Stepping goes through std::chrono calendar
 * types, so month and year carries come from the library. The clock is one function-local slot:
 * when it is empty the system clock is read, and setLocalClock or setSecondsClock put a
 * replacement in it.
 */
#include "platform/calendar_dates.h"

#include <algorithm>
#include <cstdio>

namespace ledgerly {

namespace {

using namespace std::chrono;

// Sunday first, matching the c_encoding weekday numbers that weekdayOf returns.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kShortWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Empty until a clock is set; readClock tests it on each call.
SecondsClock& clockSlot() {
    static SecondsClock clock;
    return clock;
}

// Reads one to max digits at pos; -1 when there is none.
int digitsAt(std::string_view text, std::size_t& pos, std::size_t max, std::size_t* count) {
    // Reads at most `max` digits and advances `pos` past them: "123" with max 2 gives 12 and
    // leaves pos at 2.
    int value = 0;
    std::size_t n = 0;
    while (pos < text.size() && n < max && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    if (count != nullptr) {
        *count = n;
    }
    return n > 0 ? value : -1;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A number of a format: two digits, or as the flag after the '%' asks.
void appendNumber(std::string& out, int value, char flag) {
    char buf[16];
    // '_' gives "%2d" (blank-padded), '-' gives "%d", and any other flag gives "%02d".
    const char* pattern = flag == '_' ? "%2d" : flag == '-' ? "%d" : "%02d";
    std::snprintf(buf, sizeof buf, pattern, value);
    out += buf;
}

}  // namespace

bool inCalendarRange(const CalendarDate& date) {
    // ok() is checked first, because comparison alone would let a day such as 30 February lie
    // between the bounds.
    return date.ok() && date >= kFirstCalendarDay && date <= kLastCalendarDay;
}

CalendarDate clampToCalendarRange(const CalendarDate& date) {
    // year_month_day compares year, then month, then day, even for invalid dates, so 31 December
    // 2199 with day 32 counts as later and becomes the last day.
    if (date < kFirstCalendarDay) {
        return kFirstCalendarDay;
    }
    if (date > kLastCalendarDay) {
        return kLastCalendarDay;
    }
    if (!date.ok()) {
        // A day past the month's end (or a month 13 within the years): the month's last day.
        const unsigned m = std::clamp(static_cast<unsigned>(date.month()), 1u, 12u);
        // For example, 30 February 2023 becomes 28 February 2023, and a month 13 is treated as
        // December.
        return CalendarDate{date.year() / month{m} / last};
    }
    return date;
}

std::optional<CalendarDate> makeDate(int y, int m, int d) {
    // Checked before the casts because chrono's month and day hold only small unsigned values: a
    // day of 261 would otherwise wrap to a valid 5.
    if (m < 1 || m > 12 || d < 1 || d > 31) {
        return std::nullopt;
    }
    const CalendarDate date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::optional<CalendarDate> makeCalendarDate(int y, int m, int d) {
    if (!inCalendarYears(y)) {
        return std::nullopt;
    }
    return makeDate(y, m, d);
}

DateTime makeDateTime(const CalendarDate& date, int hour, int minute) {
    // Hour and minute are not checked: 13 and 5 give 785.
    return DateTime{date, hour * 60 + minute};
}

int weekdayOf(const CalendarDate& date) {
    return static_cast<int>(weekday{sys_days{date}}.c_encoding());
}

CalendarDate weekStart(const CalendarDate& date) {
    // For example, a Wednesday (3) steps back three days to the Sunday; a Sunday is its own week
    // start.
    return addDays(date, -weekdayOf(date));
}

int daysInMonth(int y, int m) {
    const year_month_day_last last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

CalendarDate addDays(const CalendarDate& date, int n) {
    return CalendarDate{sys_days{date} + days{n}};
}

CalendarDate addMonthsClamped(const CalendarDate& date, int n) {
    // year_month arithmetic carries into the year: December plus 1 is January of the next year.
    const year_month ym = year_month{date.year(), date.month()} + months{n};
    const unsigned last =
        static_cast<unsigned>(year_month_day_last{ym.year(), month_day_last{ym.month()}}.day());
    const unsigned d = std::min(static_cast<unsigned>(date.day()), last);
    return CalendarDate{ym.year(), ym.month(), day{d}};
}

std::optional<CalendarDate> parseTypedDate(std::string_view text, TwoDigitYears twoDigitYears) {
    text = trimmed(text);
    std::size_t pos = 0;
    const int m = digitsAt(text, pos, 2, nullptr);
    // Each separator must be a '/' right after its digits; a missing or other character ends the
    // parse.
    if (m < 0 || pos >= text.size() || text[pos++] != '/') {
        return std::nullopt;
    }
    const int d = digitsAt(text, pos, 2, nullptr);
    if (d < 0 || pos >= text.size() || text[pos++] != '/') {
        return std::nullopt;
    }
    std::size_t yearDigits = 0;
    int y = digitsAt(text, pos, 4, &yearDigits);
    const bool twoDigits = yearDigits == 2 && twoDigitYears == TwoDigitYears::Read;
    // Requires the year to end the text: five digits stop after four and fail here, and one- or
    // three-digit years fail too.
    if (pos != text.size() || (yearDigits != 4 && !twoDigits)) {
        return std::nullopt;
    }
    if (twoDigits) {
        // 70 to 99 become 1970 to 1999, 00 to 38 become 2000 to 2038, and 39 to 69 are refused.
        if (y >= 70) {
            y += 1900;
        } else if (y <= 38) {
            y += 2000;
        } else {
            return std::nullopt;
        }
    }
    return makeCalendarDate(y, m, d);
}

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
    text = trimmed(text);
    std::size_t pos = 0;
    std::size_t yearDigits = 0;
    const int y = digitsAt(text, pos, 4, &yearDigits);
    // Exactly four year digits; "93-01-05" fails.
    if (yearDigits != 4 || pos >= text.size() || text[pos++] != '-') {
        return std::nullopt;
    }
    const int m = digitsAt(text, pos, 2, nullptr);
    if (m < 0 || pos >= text.size() || text[pos++] != '-') {
        return std::nullopt;
    }
    const int d = digitsAt(text, pos, 2, nullptr);
    if (d < 0 || pos != text.size()) {
        return std::nullopt;
    }
    return makeCalendarDate(y, m, d);
}

std::optional<year_month> monthInRange(year_month ym, int delta) {
    const year_month moved = ym + months{delta};
    // Only the year is checked; any month of 1900 to 2199 passes.
    if (!inCalendarYears(static_cast<int>(moved.year()))) {
        return std::nullopt;
    }
    return moved;
}

const char* weekdayName(int weekday) {
    return kWeekdays[static_cast<unsigned>(weekday) % 7];
}

const char* shortWeekdayName(int weekday) {
    return kShortWeekdays[static_cast<unsigned>(weekday) % 7];
}

const char* monthName(int month) {
    // Maps 1 to January and 12 to December; the unsigned modulo keeps any value inside the table,
    // so 0 gives December and 13 January.
    return kMonths[static_cast<unsigned>(month + 11) % 12];
}

const char* shortMonthName(int month) {
    return kShortMonths[static_cast<unsigned>(month + 11) % 12];
}

Hour12 toHour12(int hour24) {
    // Double modulo makes negative hours wrap too: -1 becomes 23, which is 11 PM.
    const int h = ((hour24 % 24) + 24) % 24;
    return {h % 12 == 0 ? 12 : h % 12, h >= 12};
}

int fromHour12(const Hour12& hour) {
    // 12 % 12 is 0, which makes 12 AM hour 0 and 12 PM hour 12.
    const int h = std::clamp(hour.hour, 1, 12) % 12;
    return hour.pm ? h + 12 : h;
}

std::string formatDateTime(std::string_view pattern, const DateTime& when) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern is copied as it stands.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const std::size_t start = i;
        char flag = 0;
        // A flag is taken only when a letter follows it; a pattern ending in "%_" reaches the
        // default case and is copied as "%_".
        if ((pattern[i + 1] == '_' || pattern[i + 1] == '-') && i + 2 < pattern.size()) {
            flag = pattern[++i];
        }
        switch (pattern[++i]) {
            case 'a':
                out += shortWeekdayName(weekdayOf(when.date));
                break;
            case 'A':
                out += weekdayName(weekdayOf(when.date));
                break;
            case 'b':
                out += shortMonthName(when.month());
                break;
            case 'B':
                out += monthName(when.month());
                break;
            case 'd':
                appendNumber(out, when.day(), flag);
                break;
            case 'm':
                appendNumber(out, when.month(), flag);
                break;
            case 'y':
                // Handles negative years as well: the result is always 0 to 99.
                appendNumber(out, ((when.year() % 100) + 100) % 100, flag);
                break;
            case 'Y':
                // Always unpadded, so the year keeps all its digits and 1900 stays "1900".
                appendNumber(out, when.year(), '-');
                break;
            case 'H':
                appendNumber(out, when.hour(), flag);
                break;
            case 'I':
                appendNumber(out, toHour12(when.hour()).hour, flag);
                break;
            case 'M':
                appendNumber(out, when.minute(), flag);
                break;
            case 'p':
                out += toHour12(when.hour()).pm ? "PM" : "AM";
                break;
            case 'P':
                out += toHour12(when.hour()).pm ? "pm" : "am";
                break;
            case '%':
                out += '%';
                break;
            default:
                // An unknown letter is copied with its '%' and any flag: "%_q" stays "%_q".
                out.append(pattern.substr(start, i - start + 1));
        }
    }
    return out;
}

ClockReading readClock() {
    if (clockSlot()) {
        return clockSlot()();
    }
    return localTimeOf(std::time(nullptr));
}

DateTime localNow() {
    return readClock().when;
}

CalendarDate localToday() {
    return readClock().when.date;
}

void setLocalClock(LocalClock clock) {
    if (!clock) {
        clockSlot() = {};
        return;
    }
    // A minute clock is wrapped into a seconds clock that always reads second 0.
    clockSlot() = [clock = std::move(clock)] { return ClockReading{clock(), 0}; };
}

void setSecondsClock(SecondsClock clock) {
    clockSlot() = std::move(clock);
}

ClockReading localTimeOf(std::time_t time) {
    std::tm tm{};
    // localtime_r is the POSIX reentrant form, filling the caller's tm rather than shared static
    // storage.
    localtime_r(&time, &tm);
    const auto date = makeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // A date that makeDate refuses falls back to a default-constructed date. A leap second (tm_sec
    // 60) is read as 59 to keep the 0 to 59 range.
    return {makeDateTime(date.value_or(CalendarDate{}), tm.tm_hour, tm.tm_min),
            std::min(tm.tm_sec, 59)};
}

}  // namespace ledgerly
