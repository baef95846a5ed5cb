#include "reminders/reminder_print_text.h"

#include <algorithm>

namespace ledgerly {

namespace {

using namespace std::chrono;

const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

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

QString formatPrintDate(year_month_day day, const QString& pattern) {
    const int wd = static_cast<int>(weekday(sys_days(day)).c_encoding());
    const int month = static_cast<int>(static_cast<unsigned>(day.month()));
    const int year = static_cast<int>(day.year());
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%') || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char code = pattern[++i].toLatin1();
        switch (code) {
            case 'A':
                out += QLatin1String(kWeekdays[wd]);
                break;
            case 'a':
                out += QLatin1String(kWeekdays[wd]).left(3);
                break;
            case 'B':
                out += QLatin1String(kMonths[month - 1]);
                break;
            case 'b':
                out += QLatin1String(kMonths[month - 1]).left(3);
                break;
            case 'd':
                out += twoDigits(static_cast<int>(static_cast<unsigned>(day.day())));
                break;
            case 'm':
                out += twoDigits(month);
                break;
            case 'Y':
                out += QString::number(year);
                break;
            case 'y':
                out += twoDigits(year % 100);
                break;
            case '%':
                out += QLatin1Char('%');
                break;
            default:
                out += c;
                out += pattern[i];
                break;
        }
    }
    return out;
}

year_month_day sundayOf(year_month_day day) {
    const sys_days d(day);
    return year_month_day(d - days(weekday(d).c_encoding()));
}

int monthWeekRows(year_month ym) {
    const int first = static_cast<int>(weekday(sys_days(ym / 1)).c_encoding());
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    return (first + length + 6) / 7;
}

year_month shiftMonth(year_month ym, int delta) {
    const year_month moved = ym + months(delta);
    if (moved.year() < year(kFirstPrintYear)) {
        return year(kFirstPrintYear) / moved.month();
    }
    if (moved.year() > year(kLastPrintYear)) {
        return year(kLastPrintYear) / moved.month();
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
    QString head = formatPrintDate(day, QStringLiteral("%a %d\t"));
    if (showTime) {
        head += QStringLiteral("@ ") + timeSpan(start, end);
    }
    return head + listTail(text, alarm);
}

QString smallCalendarText(year_month ym) {
    QString text = QStringLiteral("  S   M  Tu   W  Th   F   S\n\n");
    const int first = static_cast<int>(weekday(sys_days(ym / 1)).c_encoding());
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
