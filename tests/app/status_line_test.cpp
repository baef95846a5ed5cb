/*
 * Tests the three status pane texts: a twelve-hour time with AM or PM, a long English date with a
 * two-digit day, and a visible-of-file count line.
 */
#include "app/status_line.h"

#include <gtest/gtest.h>

using namespace ledgerly;

// Hours 0 to 11 keep their number with AM, so hour 0 shows as 00. Hour 12 stays 12 with PM, and 13
// to 23 lose 12, so 13 shows as 01 PM.
TEST(StatusLine, TimePaneUsesTheTwelveHourClockAsShown) {
    struct Case {
        int hour, minute, second;
        const char* text;
    } cases[] = {{0, 30, 0, "00:30:00 AM"},
                 {11, 59, 59, "11:59:59 AM"},
                 {12, 30, 0, "12:30:00 PM"},
                 {13, 5, 9, "01:05:09 PM"},
                 {23, 0, 1, "11:00:01 PM"}};
    for (const Case& c : cases) {
        const ClockReading time{makeDateTime(*makeDate(1994, 1, 5), c.hour, c.minute), c.second};
        EXPECT_EQ(statusTimeText(time), c.text) << c.text;
    }
}

TEST(StatusLine, DatePaneHasTwoDigitDayAndEnglishNames) {
    EXPECT_EQ(statusDateText(*makeDate(1994, 1, 5)), "Wednesday, January 05, 1994");
    EXPECT_EQ(statusDateText(*makeDate(2199, 12, 31)), "Tuesday, December 31, 2199");
}

// Any negative file count blanks the pane whatever the visible count is; zero counts still print.
TEST(StatusLine, CountsPaneIsEmptyWhileFileCountIsNegative) {
    EXPECT_EQ(statusCountsText(-1, -1), "");
    EXPECT_EQ(statusCountsText(5, -1), "");
    EXPECT_EQ(statusCountsText(12, 12), "12 items visible/12 items in file.");
    EXPECT_EQ(statusCountsText(3, 12), "3 items visible/12 items in file.");
    EXPECT_EQ(statusCountsText(0, 0), "0 items visible/0 items in file.");
}
