#include "reminders/reminder_list_line.h"

#include <cstdio>

#include "reminders/reminder_time.h"

namespace ledgerly {

namespace {

// The first count characters of UTF-8 text (a stray byte counts as one).
std::string firstChars(const std::string& text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return text.substr(0, i);
}

}  // namespace

std::string twelveHourTime(int minutes) {
    const int h = minutes / 60;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d%s", h12, minutes % 60, h < 12 ? "am" : "pm");
    return buf;
}

std::string markedReminderText(const std::string& text, std::string_view adate) {
    return adateHasAlarm(adate) ? kAlarmMark + text : text;
}

std::string reminderListLine(const std::string& text, std::string_view rdate, ShowBy mode,
                             const std::string& options) {
    const bool showTimes = options.size() > 3 && options[3] == '1';
    std::string line;
    const auto value = parseRDate(rdate);
    if (value) {
        const DateTime& start = value->start;
        if (mode == ShowBy::Week || mode == ShowBy::Month) {
            line = formatDateTime("%a %d\t", start);
        } else if (mode == ShowBy::Year) {
            line = formatDateTime("%b %d\t", start);
        }
        if (showTimes) {
            if (mode != ShowBy::Day) {
                line += "@ ";
            }
            line += twelveHourTime(start.minutes) + " - " + twelveHourTime(value->endMinutes);
        }
    } else if (mode != ShowBy::Day) {
        line = "\t";
    }
    return line + " " + firstChars(text, kReminderLineTextChars);
}

}  // namespace ledgerly
