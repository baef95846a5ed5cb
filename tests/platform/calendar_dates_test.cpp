// The program's dates and times: the years it keeps, calendar steps, names and formats, the
// 12-hour clock, typed dates and the replaceable clock.
#include "platform/calendar_dates.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/environment_clock.h"

namespace ledgerly {
namespace {

using namespace std::chrono;

// makeDate accepts days outside the kept years (1899-12-31 and 2200-01-04 are built below), so
// this helper is for real calendar days only; value() unwraps the result, so a date makeDate
// rejects stops the test instead of yielding one.
CalendarDate ymd(int y, int m, int d) {
    return makeDate(y, m, d).value();
}

// Seconds are not part of the result, so each DateTime built here carries only hour and minute.
DateTime at(int y, int mo, int d, int h, int mi) {
    return makeDateTime(ymd(y, mo, d), h, mi);
}

// weekdayOf numbers the days from 0 for Sunday up to 6 for Saturday, the same numbering
// weekdayName and shortWeekdayName take below.
TEST(CalendarDates, CalendarArithmetic) {
    EXPECT_EQ(weekdayOf(ymd(1995, 11, 5)), 0);  // a Sunday
    EXPECT_EQ(weekdayOf(ymd(1900, 1, 1)), 1);
    EXPECT_EQ(weekdayOf(ymd(2199, 12, 31)), 2);
    // The century rule: 1900 and 2100 are divisible by 100 but not by 400, so February has 28
    // days; 2000 is divisible by 400 and has 29.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    // The step past 2038-01-19, the day a signed 32-bit count of seconds runs out, must still land
    // on the next day.
    EXPECT_EQ(addDays(ymd(2038, 1, 19), 1), ymd(2038, 1, 20));
    EXPECT_EQ(addDays(ymd(2000, 1, 1), -1), ymd(1999, 12, 31));
    // The day is kept unless the target month is shorter; then the month's last day is taken: Jan
    // 31 + 1 month gives Feb 28 in 2026, and Mar 31 - 1 gives Feb 29 in leap 2024.
    EXPECT_EQ(addMonthsClamped(ymd(2026, 1, 31), 1), ymd(2026, 2, 28));
    EXPECT_EQ(addMonthsClamped(ymd(2024, 3, 31), -1), ymd(2024, 2, 29));
    // December + 1 carries into January of the next year; the leap day + 12 months lands in
    // non-leap 2025 and clamps to Feb 28.
    EXPECT_EQ(addMonthsClamped(ymd(2026, 12, 15), 1), ymd(2027, 1, 15));
    EXPECT_EQ(addMonthsClamped(ymd(2024, 2, 29), 12), ymd(2025, 2, 28));
}

// weekStart steps back to the latest Sunday, returning the date itself when it already is one.
TEST(CalendarDates, WeeksStartOnSundayAcrossMonthsYearsAndTheRangeEnds) {
    EXPECT_EQ(weekStart(ymd(1995, 11, 5)), ymd(1995, 11, 5));
    EXPECT_EQ(weekStart(ymd(1995, 11, 11)), ymd(1995, 11, 5));
    // 2027-01-01 is a Friday, so its week began five days earlier, in 2026.
    EXPECT_EQ(weekStart(ymd(2027, 1, 1)), ymd(2026, 12, 27));
    // The first week of 1900 begins in 1899: callers check the range, weekStart does not.
    EXPECT_EQ(weekStart(ymd(1900, 1, 1)), ymd(1899, 12, 31));
}

// The kept range runs from 1900-01-01 to 2199-12-31, both ends included.
TEST(CalendarDates, TheYearsKeptAreNineteenHundredToTwentyOneNinetyNine) {
    EXPECT_TRUE(inCalendarRange(kFirstCalendarDay));
    EXPECT_TRUE(inCalendarRange(kLastCalendarDay));
    EXPECT_FALSE(inCalendarRange(ymd(1899, 12, 31)));
    EXPECT_FALSE(inCalendarRange(ymd(2200, 1, 1)));
    // A year_month_day that is not ok() fails the range check as well, so inCalendarRange also
    // rejects impossible days, not only years outside the range.
    EXPECT_FALSE(inCalendarRange(year{2000} / February / 30));

    EXPECT_EQ(makeCalendarDate(1900, 1, 1), ymd(1900, 1, 1));
    EXPECT_EQ(makeCalendarDate(2199, 12, 31), ymd(2199, 12, 31));
    // makeCalendarDate applies both checks and returns nullopt for an out-of-range year, an
    // impossible day or month 13 alike.
    EXPECT_EQ(makeCalendarDate(1899, 12, 31), std::nullopt);
    EXPECT_EQ(makeCalendarDate(2200, 1, 1), std::nullopt);
    EXPECT_EQ(makeCalendarDate(2000, 2, 30), std::nullopt);
    EXPECT_EQ(makeCalendarDate(2000, 13, 1), std::nullopt);

    // Clamping gives the nearest day, never the same day of another year.
    EXPECT_EQ(clampToCalendarRange(ymd(1899, 12, 31)), ymd(1900, 1, 1));
    // Out-of-range dates go to the nearer end of the range.
    EXPECT_EQ(clampToCalendarRange(ymd(2200, 1, 4)), ymd(2199, 12, 31));
    EXPECT_EQ(clampToCalendarRange(ymd(1995, 11, 5)), ymd(1995, 11, 5));
    // An impossible day inside the range is clamped down to the month's last day: 2001 is no leap
    // year, so Feb 30 becomes Feb 28.
    EXPECT_EQ(clampToCalendarRange(year{2001} / February / 30), ymd(2001, 2, 28));

    // The months beside January 1900 and December 2199 are not there.
    EXPECT_EQ(monthInRange(year{1900} / January, -1), std::nullopt);
    // monthInRange moves by a count of months and gives nullopt only when the result leaves the
    // range: January 2199 + 11 still fits.
    EXPECT_EQ(monthInRange(year{2199} / December, 1), std::nullopt);
    EXPECT_EQ(monthInRange(year{2026} / January, -1), year{2025} / December);
    EXPECT_EQ(monthInRange(year{2199} / January, 11), year{2199} / December);
}

TEST(CalendarDates, FormatsWithEnglishNamesAndTheTwelveHourClock) {
    const DateTime t = makeDateTime(ymd(2041, 3, 7), 14, 5);
    struct Case {
        const char* pattern;
        DateTime when;
        const char* text;
    } cases[] = {
        {"%a, %b %d, %Y", t, "Thu, Mar 07, 2041"},
        {"%A, %B %d, %Y", t, "Thursday, March 07, 2041"},
        {"%m/%d/%y %H:%M 100%%", t, "03/07/41 14:05 100%"},
        {"%y", at(1905, 1, 1, 0, 0), "05"},
        {"%m/%d/%Y", at(1899, 12, 31, 0, 0), "12/31/1899"},
        {"%I:%M %p", t, "02:05 PM"},
        {"%-I:%M %p", at(2000, 1, 1, 3, 0), "3:00 AM"},
        {"%_I:%M %p", at(2000, 1, 1, 7, 30), " 7:30 AM"},
        {"%_I %p", at(2000, 1, 1, 0, 0), "12 AM"},
        {"%_I %p", at(2000, 1, 1, 12, 0), "12 PM"},
        {"%I:%M%P", at(2000, 1, 1, 23, 59), "11:59pm"},
        {"%_d/%-m", at(2000, 1, 5, 0, 0), " 5/1"},
        // Unknown directives and a lone flag are copied.
        {"%q %_q %", t, "%q %_q %"},
    };
    // The pattern is streamed into the failure message so a failing case names itself.
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateTime(c.pattern, c.when), c.text) << c.pattern;
    }
    EXPECT_STREQ(monthName(1), "January");
    EXPECT_STREQ(shortMonthName(12), "Dec");
    EXPECT_STREQ(weekdayName(0), "Sunday");
    EXPECT_STREQ(shortWeekdayName(6), "Sat");
}

// Hours of 24 and above wrap around: 24 shows as 12 AM and 26 as 2 AM; the flag is true for PM.
TEST(CalendarDates, TwelveHourClockBothWays) {
    struct Case {
        int hour24;
        Hour12 shown;
    } cases[] = {{0, {12, false}}, {1, {1, false}},  {11, {11, false}}, {12, {12, true}},
                 {13, {1, true}},  {23, {11, true}}, {24, {12, false}}, {26, {2, false}}};
    for (const Case& c : cases) {
        EXPECT_EQ(toHour12(c.hour24), c.shown) << c.hour24;
    }
    // Every hour of the day must survive the trip to the 12-hour clock and back.
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(fromHour12(toHour12(h)), h);
    }
}

// Years 70 to 99 map to 19xx and 00 to 38 to 20xx. Only month/day/year with slashes is taken, with
// one- or two-digit month and day, a year of exactly two or four digits, and blanks around the
// text.
TEST(CalendarDates, TypedDatesTakeFourDigitYearsAndOnlyUnambiguousTwoDigitOnes) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"01/19/2038", ymd(2038, 1, 19)},
        {" 1/9/1900 ", ymd(1900, 1, 9)},
        {"12/31/2199", ymd(2199, 12, 31)},
        {"12/31/99", ymd(1999, 12, 31)},
        {"01/05/93", ymd(1993, 1, 5)},
        {"01/05/70", ymd(1970, 1, 5)},
        {"01/19/38", ymd(2038, 1, 19)},
        {"01/01/00", ymd(2000, 1, 1)},
        // 39 to 69 could be 19xx, 20xx or 21xx.
        {"01/01/39", std::nullopt},
        {"06/15/69", std::nullopt},
        {"12/31/1899", std::nullopt},
        {"01/01/2200", std::nullopt},
        {"02/30/2000", std::nullopt},
        {"13/01/2000", std::nullopt},
        {"01/05/993", std::nullopt},
        {"01/05/19930", std::nullopt},
        {"1993-01-05", std::nullopt},
        {"01/05", std::nullopt},
        {"ABC", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTypedDate(c.text), c.date) << c.text;
    }
}

// Both the environment variable and the clock override are reset after each test, so a replaced
// clock cannot carry over into the next test.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("LEDGERLY_CLOCK");
        setLocalClock({});
    }
};

// A clock set with setLocalClock gives no seconds, so readClock reports second 0; localNow and
// localToday read through the same replacement.
TEST_F(ClockTest, AReplacedClockIsWhatEveryReaderSees) {
    setLocalClock([] { return at(2150, 3, 4, 9, 45); });
    EXPECT_EQ(readClock(), (ClockReading{at(2150, 3, 4, 9, 45), 0}));
    EXPECT_EQ(localNow(), at(2150, 3, 4, 9, 45));
    EXPECT_EQ(localToday(), ymd(2150, 3, 4));
    // setSecondsClock replaces the clock with one that also supplies the second.
    setSecondsClock([] { return ClockReading{at(1900, 1, 1, 0, 0), 59}; });
    EXPECT_EQ(readClock().second, 59);
    // Clearing the local clock also drops the seconds clock set above: today no longer comes from
    // the 1900 reading.
    setLocalClock({});
    EXPECT_NE(localToday(), ymd(1900, 1, 1));
}

// The variable must hold exactly 14 digits, year through second. The bad values are, in turn, 13
// digits, a trailing letter, month 13, hour 24, minute 60 and second 60, and each one is refused.
TEST_F(ClockTest, TheEnvironmentClockStartsAtTheGivenMomentOnlyWhenItIsWhole) {
    for (const char* bad : {"2150030409445", "21500304094459x", "21501304094459", "21500304244459",
                            "21500304096059", "21500304094460"}) {
        setenv("LEDGERLY_CLOCK", bad, 1);
        EXPECT_FALSE(useClockFromEnvironment()) << bad;
    }
    setenv("LEDGERLY_CLOCK", "21501231235959", 1);
    ASSERT_TRUE(useClockFromEnvironment());
    const ClockReading now = readClock();
    // The clock runs on from the given moment, so the read may fall one second later and roll over
    // into 2151-01-01 00:00; either reading passes.
    EXPECT_TRUE(now == (ClockReading{at(2150, 12, 31, 23, 59), 59}) ||
                now.when == at(2151, 1, 1, 0, 0));
}

}  // namespace
}  // namespace ledgerly
