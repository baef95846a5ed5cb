#pragma once
// Texts of the status line's panes, as plain functions of the time and the counts.
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace ledgerly {

// Pane 1: "%A, %B %d, %Y", English names: "Wednesday, January 05, 1994".
QString statusDateText(const QDate& date);
// Pane 2: the 12-hour clock as the program always showed it: hours above 12 lose 12, hour 0
// stays 00; "%02d:%02d:%02d " then "AM" (before noon) or "PM".
QString statusTimeText(const QTime& time);
// Pane 0: "%ld items visible/%ld items in file." or empty when the file count is negative.
QString statusCountsText(std::int32_t visibleCount, std::int32_t fileCount);

}  // namespace ledgerly
