/*
 * Builds the text lines for the reminders list and the Find results. Each line has an optional
 * date column ended by a tab, optional start and end times in 12-hour form, then a blank and at
 * most 100 characters of the reminder text. The view mode only picks the date pattern; the fourth
 * character of the option string switches the times on or off.
 */
#include "reminders/reminder_list_line.h"

#include "reminders/reminder_time.h"

namespace ledgerly {

namespace {

// The first count characters of UTF-8 text (a stray byte counts as one).
std::string firstChars(const std::string& text, std::size_t count) {
    // Each pass over the outer loop takes one lead byte and then any UTF-8 continuation bytes
    // (10xxxxxx) after it, so the two bytes of "é" count as one character and the cut never splits
    // a sequence.
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return text.substr(0, i);
}

// The line with the date part of pattern before its tab (none for the day form).
std::string listLine(const std::string& text, std::string_view rdate, const char* datePattern,
                     const std::string& options) {
    // The same test as showsTimes, so an option string of three characters or fewer means times
    // are off.
    const bool showTimes = options.size() > 3 && options[3] == '1';
    std::string line;
    const auto value = parseRDate(rdate);
    if (value) {
        const DateTime& start = value->start;
        if (datePattern != nullptr) {
            line = formatDateTime(datePattern, start) + "\t";
        }
        if (showTimes) {
            if (datePattern != nullptr) {
                // "@ " separates the date column from the times; the day form has no date column,
                // so it gets no "@ " either.
                line += "@ ";
            }
            line += twelveHourTime(start.minutes) + " - " + twelveHourTime(value->endMinutes);
        }
    } else if (datePattern != nullptr) {
        // When the RDATE cannot be read, the line still gets a tab, so the text stays in the text
        // column of the week, month, year and Find lines.
        line = "\t";
    }
    return line + " " + firstChars(text, kReminderLineTextChars);
}

}  // namespace

std::string twelveHourTime(int minutes) {
    // Only the minutes matter; the date part is a default CalendarDate, and "%P" gives lower-case
    // am or pm.
    return formatDateTime("%I:%M%P", DateTime{CalendarDate{}, minutes});
}

std::string markedReminderText(const std::string& text, std::string_view adate) {
    return adateHasAlarm(adate) ? kAlarmMark + text : text;
}

std::string reminderListLine(const std::string& text, std::string_view rdate, ShowBy mode,
                             const std::string& options) {
    // Day, and any other mode, maps to a null pattern, which leaves the line with no date column.
    const char* pattern = mode == ShowBy::Week || mode == ShowBy::Month ? "%a %d"
                          : mode == ShowBy::Year                        ? "%b %d"
                                                                        : nullptr;
    return listLine(text, rdate, pattern, options);
}

std::string reminderFindLine(const std::string& text, std::string_view rdate,
                             const std::string& options) {
    return listLine(text, rdate, "%b %d, %Y", options);
}

}  // namespace ledgerly
