#include "app/status_line.h"

#include <gtest/gtest.h>

using namespace ledgerly;

TEST(StatusLine, TimePaneUsesTheTwelveHourClockAsShown) {
    struct Case {
        QTime time;
        const char* text;
    } cases[] = {{QTime(0, 30), "00:30:00 AM"},
                 {QTime(11, 59, 59), "11:59:59 AM"},
                 {QTime(12, 30), "12:30:00 PM"},
                 {QTime(13, 5, 9), "01:05:09 PM"},
                 {QTime(23, 0, 1), "11:00:01 PM"}};
    for (const Case& c : cases) {
        EXPECT_EQ(statusTimeText(c.time), c.text) << c.text;
    }
}

TEST(StatusLine, DatePaneHasTwoDigitDayAndEnglishNames) {
    EXPECT_EQ(statusDateText(QDate(1994, 1, 5)), "Wednesday, January 05, 1994");
    EXPECT_EQ(statusDateText(QDate(2037, 12, 31)), "Thursday, December 31, 2037");
}

TEST(StatusLine, CountsPaneIsEmptyWhileFileCountIsNegative) {
    EXPECT_EQ(statusCountsText(-1, -1), "");
    EXPECT_EQ(statusCountsText(5, -1), "");
    EXPECT_EQ(statusCountsText(12, 12), "12 items visible/12 items in file.");
    EXPECT_EQ(statusCountsText(3, 12), "3 items visible/12 items in file.");
    EXPECT_EQ(statusCountsText(0, 0), "0 items visible/0 items in file.");
}
