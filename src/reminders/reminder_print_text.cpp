#include "reminders/reminder_print_text.h"

#include <algorithm>

namespace ledgerly {

namespace {

using namespace std::chrono;

constexpr int kListTextLength = 100;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString listTail(const QString& text, bool alarm) {
    const QString prefixed = alarm ? QStringLiteral("(A) ") + text : text;
    return QLatin1Char(' ') + prefixed.left(kListTextLength);
}

QString timeSpan(int start, int end) {
    return clockText(start) + QStringLiteral(" - ") + clockText(end);
}

}  // namespace

QString formatPrintDate(year_month_day day, const char* pattern) {
    return QString::fromStdString(formatDateTime(pattern, DateTime{day, 0}));
}

year_month_day sundayOf(year_month_day day) {
    return addDays(day, -weekdayOf(day));
}

int monthWeekRows(year_month ym) {
    const int first = weekdayOf(ym / 1);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    return (first + length + 6) / 7;
}

year_month shiftMonth(year_month ym, int delta) {
    const year_month moved = ym + months(delta);
    if (moved.year() < year(kFirstCalendarYear)) {
        return year(kFirstCalendarYear) / moved.month();
    }
    if (moved.year() > year(kLastCalendarYear)) {
        return year(kLastCalendarYear) / moved.month();
    }
    return moved;
}

QString clockText(int minutes) {
    minutes = std::clamp(minutes, 0, 24 * 60 - 1);
    const int hour = minutes / 60;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(twelve) + QLatin1Char(':') + twoDigits(minutes % 60) +
           QLatin1String(hour < 12 ? "am" : "pm");
}

QString dayListText(int start, int end, const QString& text, bool alarm, bool showTime) {
    return (showTime ? timeSpan(start, end) : QString()) + listTail(text, alarm);
}

QString weekListText(year_month_day day, int start, int end, const QString& text, bool alarm,
                     bool showTime) {
    QString head = formatPrintDate(day, "%a %d\t");
    if (showTime) {
        head += QStringLiteral("@ ") + timeSpan(start, end);
    }
    return head + listTail(text, alarm);
}

QString smallCalendarText(year_month ym) {
    QString text = QStringLiteral("  S   M  Tu   W  Th   F   S\n\n");
    const int first = weekdayOf(ym / 1);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    text += QString(4 * first, QLatin1Char(' '));
    int column = first;
    for (int d = 1; d <= length; ++d) {
        text += QStringLiteral("%1").arg(d, 4);
        if (++column == 7) {
            text += QLatin1Char('\n');
            column = 0;
        }
    }
    if (column != 0) {
        text += QString(4 * (7 - column), QLatin1Char(' '));
    }
    return text;
}

}  // namespace ledgerly
