/*
 * Converts between DateTime values and the fixed-width digit texts stored in RDATE and ADATE.
 * Formatting zero-pads each part with snprintf. Parsing reads each part with digits(), which gives
 * -1 for short or non-digit text. validTime and makeDate then reject impossible values, so a
 * damaged field reads as nullopt rather than a wrong date.
 */
#include "reminders/reminder_time.h"

#include <cstdio>

namespace ledgerly {

namespace {

// The decimal value of text's characters [pos, pos + len); -1 unless every one is a digit.
int digits(std::string_view text, std::size_t pos, std::size_t len) {
    // A text too short for the field counts as damaged; it is never read in part.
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

}  // namespace

std::string formatStamp(const DateTime& when) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", when.year(), when.month(), when.day(),
                  when.hour(), when.minute());
    return buf;
}

std::string formatRDate(const DateTime& start, int endMinutes) {
    char end[32];
    // Example: an end of 570 minutes is written as "0930".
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
    // Month and day, including -1 for a damaged part, are checked by makeDate through its empty
    // result.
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
    // The end starts out as the start's minutes, so a missing or damaged end (a 12-character text,
    // or "25" as the hour) reads as the start time.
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
    // Only the year is tested. "197006011200" therefore counts as no alarm. A text with another
    // year passes this test and can still be rejected by parseStamp.
    return text.substr(0, 4) != "1970";
}

}  // namespace ledgerly
