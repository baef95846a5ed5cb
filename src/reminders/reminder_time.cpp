#include "reminders/reminder_time.h"

#include <cstdio>
#include <ctime>

namespace ledgerly {

namespace {

using namespace std::chrono;

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The decimal value of text's characters [pos, pos + len); -1 unless every one is a digit.
int digits(std::string_view text, std::size_t pos, std::size_t len) {
    if (text.size() < pos + len) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool validTime(int hour, int minute) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

LocalClock& clockSlot() {
    static LocalClock clock;
    return clock;
}

}  // namespace

std::optional<CalendarDate> makeDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const CalendarDate d{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                         std::chrono::day{static_cast<unsigned>(day)}};
    if (!d.ok()) {
        return std::nullopt;
    }
    return d;
}

DateTime makeDateTime(const CalendarDate& date, int hour, int minute) {
    return DateTime{date, hour * 60 + minute};
}

int weekdayOf(const CalendarDate& date) {
    return static_cast<int>(weekday{sys_days{date}}.c_encoding());
}

int daysInMonth(int y, int m) {
    const year_month_day_last last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

CalendarDate addDays(const CalendarDate& date, int n) {
    return CalendarDate{sys_days{date} + days{n}};
}

CalendarDate addMonthsClamped(const CalendarDate& date, int n) {
    const year_month ym = year_month{date.year(), date.month()} + months{n};
    const unsigned last =
        static_cast<unsigned>(year_month_day_last{ym.year(), month_day_last{ym.month()}}.day());
    const unsigned d = std::min(static_cast<unsigned>(date.day()), last);
    return CalendarDate{ym.year(), ym.month(), day{d}};
}

std::string formatStamp(const DateTime& when) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", when.year(), when.month(), when.day(),
                  when.hour(), when.minute());
    return buf;
}

std::string formatRDate(const DateTime& start, int endMinutes) {
    char end[32];
    std::snprintf(end, sizeof end, "%02d%02d", endMinutes / 60, endMinutes % 60);
    return formatStamp(start) + end;
}

std::string formatADate(const std::optional<DateTime>& alarm) {
    return alarm ? formatStamp(*alarm) : std::string(kNoAlarmText);
}

std::optional<DateTime> parseStamp(std::string_view text) {
    const int y = digits(text, 0, 4);
    const int m = digits(text, 4, 2);
    const int d = digits(text, 6, 2);
    const int h = digits(text, 8, 2);
    const int mi = digits(text, 10, 2);
    if (y < 0 || !validTime(h, mi)) {
        return std::nullopt;
    }
    const auto date = makeDate(y, m, d);
    if (!date) {
        return std::nullopt;
    }
    return makeDateTime(*date, h, mi);
}

std::optional<RDateValue> parseRDate(std::string_view text) {
    const auto start = parseStamp(text);
    if (!start) {
        return std::nullopt;
    }
    RDateValue value{*start, start->minutes};
    const int eh = digits(text, 12, 2);
    const int em = digits(text, 14, 2);
    if (validTime(eh, em)) {
        value.endMinutes = eh * 60 + em;
    }
    return value;
}

std::optional<DateTime> parseADate(std::string_view text) {
    if (!adateHasAlarm(text)) {
        return std::nullopt;
    }
    return parseStamp(text);
}

bool adateHasAlarm(std::string_view text) {
    return text.substr(0, 4) != "1970";
}

const char* weekdayName(int weekday) {
    return kWeekdays[static_cast<unsigned>(weekday) % 7];
}

const char* monthName(int month) {
    return kMonths[static_cast<unsigned>(month + 11) % 12];
}

const char* shortWeekdayName(int weekday) {
    static constexpr const char* kShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return kShort[static_cast<unsigned>(weekday) % 7];
}

const char* shortMonthName(int month) {
    static constexpr const char* kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return kShort[static_cast<unsigned>(month + 11) % 12];
}

std::string formatDateTime(std::string_view pattern, const DateTime& when) {
    std::string out;
    char buf[32];
    auto two = [&](int v) {
        std::snprintf(buf, sizeof buf, "%02d", v);
        out += buf;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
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
                two(when.day());
                break;
            case 'm':
                two(when.month());
                break;
            case 'y':
                two(((when.year() % 100) + 100) % 100);
                break;
            case 'Y':
                std::snprintf(buf, sizeof buf, "%d", when.year());
                out += buf;
                break;
            case 'H':
                two(when.hour());
                break;
            case 'M':
                two(when.minute());
                break;
            case '%':
                out += '%';
                break;
            default:
                out += '%';
                out += pattern[i];
        }
    }
    return out;
}

DateTime localNow() {
    if (clockSlot()) {
        return clockSlot()();
    }
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto date = makeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return makeDateTime(date.value_or(CalendarDate{}), tm.tm_hour, tm.tm_min);
}

void setLocalClock(LocalClock clock) {
    clockSlot() = std::move(clock);
}

}  // namespace ledgerly
