#include "app/status_line.h"

namespace ledgerly {

namespace {
const char* const kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
}  // namespace

QString statusDateText(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLatin1String(kDays[date.dayOfWeek() - 1]), QLatin1String(kMonths[date.month() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString statusTimeText(const QTime& time) {
    int hour = time.hour();
    const char* suffix = hour >= 12 ? "PM" : "AM";
    if (hour > 12) {
        hour -= 12;
    }
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(suffix));
}

QString statusCountsText(std::int32_t visibleCount, std::int32_t fileCount) {
    if (fileCount < 0) {
        return {};
    }
    return QStringLiteral("%1 items visible/%2 items in file.").arg(visibleCount).arg(fileCount);
}

}  // namespace ledgerly
