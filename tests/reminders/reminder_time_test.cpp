// Reminder dates and times: the stored texts.
#include <gtest/gtest.h>

#include "reminders/reminder_time.h"

namespace ledgerly {
namespace {

CalendarDate ymd(int y, int m, int d) {
    return makeDate(y, m, d).value();
}

TEST(ReminderTime, StoredTextsOfAMorningMeeting) {
    const DateTime start = makeDateTime(ymd(1995, 11, 5), 9, 0);
    // Start 09:00 and end 630 minutes (10:30) give the two HHMM fields 0900 and 1030.
    EXPECT_EQ(formatRDate(start, 10 * 60 + 30), "1995110509001030");
    // No alarm is stored as the 1970 midnight text, which in turn parses back as no alarm.
    EXPECT_EQ(formatADate(std::nullopt), "197001010000");
    // Trailing blanks after the sixteen digits are accepted.
    const auto back = parseRDate("1995110509001030    ");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->start, start);
    EXPECT_EQ(back->endMinutes, 630);
    EXPECT_FALSE(parseADate("197001010000"));
    EXPECT_FALSE(adateHasAlarm("197001010000"));
}

TEST(ReminderTime, YearsFrom1900To2199RoundTrip) {
    for (int year : {1900, 1969, 2038, 2106, 2199}) {
        const DateTime t = makeDateTime(
            ymd(year, 2, year % 4 == 0 && year != 1900 && year != 2100 ? 29 : 28), 23, 59);
        EXPECT_EQ(parseStamp(formatStamp(t)), t) << year;
        EXPECT_EQ(parseADate(formatADate(t)), t) << year;
    }
}

TEST(ReminderTime, DamagedTextsReadAsNoDate) {
    const char* damaged[] = {"",
                             "            ",
                             "1995AB0509001030",
                             "1995130509001030",
                             "1995023009001030",
                             "1995110525001030",
                             "1995110509991030",
                             "199511050",
                             " 995110509001030",
                             "19951105-9001030"};
    // Rejected in turn: empty, blank, letters, month 13, 30 February, hour 25, minute 99, too
    // short, a leading blank and a dash.
    for (const char* text : damaged) {
        EXPECT_FALSE(parseRDate(text)) << text;
    }
    // A damaged end time alone keeps the reminder's day and start.
    const auto endLost = parseRDate("19951105090099xx");
    ASSERT_TRUE(endLost);
    // A lost end falls back to the start time, 9 × 60 = 540 minutes.
    EXPECT_EQ(endLost->endMinutes, 9 * 60);
    // An alarm text that is not 1970 and not a date is no alarm either.
    EXPECT_FALSE(parseADate("20261399    "));
}

}  // namespace
}  // namespace ledgerly
