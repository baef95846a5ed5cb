/*
 * Builds the status line's date, time and count texts from formatDateTime output and QString
 * argument filling, keeping no state between calls.
 */
#include "app/status_line.h"

namespace ledgerly {

QString statusDateText(const CalendarDate& date) {
    if (!date.ok()) {
        return {};
    }
    return QString::fromStdString(formatDateTime("%A, %B %d, %Y", DateTime{date, 0}));
}

QString statusTimeText(const ClockReading& time) {
    // The 12-hour clock, except that midnight's hour stays 00 here as it always did.
    const char* pattern = time.when.hour() == 0 ? "00:%M:" : "%I:%M:";
    return QString::fromStdString(formatDateTime(pattern, time.when)) +
           QStringLiteral("%1 ").arg(time.second, 2, 10, QLatin1Char('0')) +
           QString::fromStdString(formatDateTime("%p", time.when));
}

QString statusCountsText(std::int32_t visibleCount, std::int32_t fileCount) {
    if (fileCount < 0) {
        return {};
    }
    return QStringLiteral("%1 items visible/%2 items in file.").arg(visibleCount).arg(fileCount);
}

}  // namespace ledgerly
