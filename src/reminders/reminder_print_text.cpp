/*
 * Turns calendar values into the strings a printout draws: a date formatted at midnight, the
 * number of week rows a month fills, a reminder's list line, and a small month calendar laid out
 * in four-character columns. Each function works only from its arguments and the calendar helpers.
 */
#include "reminders/reminder_print_text.h"

#include "reminders/reminder_list_line.h"

namespace ledgerly {

using namespace std::chrono;

QString formatPrintDate(year_month_day day, const char* pattern) {
    return QString::fromStdString(formatDateTime(pattern, DateTime{day, 0}));
}

int monthWeekRows(year_month ym) {
    const int first = weekdayOf(ym / 1);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    // Adds the leading blank cells to the month's days and rounds up to whole weeks. For example,
    // a first weekday of 5 and 31 days gives (5 + 31 + 6) / 7 = 6 rows, and 0 with 28 days gives
    // 4.
    return (first + length + 6) / 7;
}

QString printedListLine(const PrintedReminder& reminder, ShowBy mode, bool showTime) {
    // The alarm mark goes before the reminder's own text, so it is part of the list line's text.
    const std::string text = (reminder.alarm ? kAlarmMark : "") + reminder.text.toStdString();
    // The list line reads the show-times choice from position 4 of an option string.
    return QString::fromStdString(
        reminderListLine(text, formatRDate(DateTime{reminder.day, reminder.start}, reminder.end),
                         mode, showTime ? "0001" : "0000"));
}

QString smallCalendarText(year_month ym) {
    QString text = QStringLiteral("  S   M  Tu   W  Th   F   S\n\n");
    const int first = weekdayOf(ym / 1);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    text += QString(4 * first, QLatin1Char(' '));
    int column = first;
    for (int d = 1; d <= length; ++d) {
        // Right-aligns the day in a field four wide, so each day lines up under the header's
        // columns.
        text += QStringLiteral("%1").arg(d, 4);
        if (++column == 7) {
            text += QLatin1Char('\n');
            column = 0;
        }
    }
    // Pads the unfinished last week so every line of the calendar is seven columns wide.
    if (column != 0) {
        text += QString(4 * (7 - column), QLatin1Char(' '));
    }
    return text;
}

}  // namespace ledgerly
