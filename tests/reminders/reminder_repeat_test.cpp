// Repeat occurrences: the dates each kind gives, worked through by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reminders/reminder_repeat.h"

namespace ledgerly {
namespace {

using namespace std::chrono;

// Composes the date without checking ok(), so an impossible day would pass through unnoticed.
year_month_day ymd(int y, unsigned m, unsigned d) {
    return year{y} / month{m} / day{d};
}

// Joins the dates as YYYY-MM-DD separated by single spaces; an empty vector gives the empty string
// that the cases with no occurrences expect.
std::string text(const std::vector<year_month_day>& dates) {
    std::string out;
    for (const year_month_day& d : dates) {
        char buf[16];
        // The buffer holds the ten characters plus the terminator; the year is printed through int
        // so that %04d applies.
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                      static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
        // A space goes only before the second and later dates, so one date prints with no
        // separator.
        out += out.empty() ? "" : " ";
        out += buf;
    }
    return out;
}

// The start date itself never appears in an expected list: occurrences begin after it. In the
// worked numbers, 31 January 1997 lowers to 28 February and then stays at 28. The fifth Friday, 31
// January 1997, falls back to the fourth in February, March and April, and May 1997 has a fifth
// Friday again on the 30th.
TEST(RepeatDates, EachKindFromItsWorkedExample) {
    struct Case {
        const char* name;
        year_month_day start;
        RepeatKind kind;
        year_month_day until;
        // The expected text, empty when no occurrence falls on or before until.
        const char* dates;
    } cases[] = {
        {"monthly by day, 31 January, common year", ymd(1997, 1, 31), RepeatKind::MonthlyByDay,
         ymd(1997, 6, 30), "1997-02-28 1997-03-28 1997-04-28 1997-05-28 1997-06-28"},
        {"monthly by day, 31 January, leap year", ymd(1996, 1, 31), RepeatKind::MonthlyByDay,
         ymd(1996, 6, 30), "1996-02-29 1996-03-29 1996-04-29 1996-05-29 1996-06-29"},
        {"monthly by weekday, second Tuesday", ymd(1997, 1, 14), RepeatKind::MonthlyByWeekday,
         ymd(1997, 5, 31), "1997-02-11 1997-03-11 1997-04-08 1997-05-13"},
        {"monthly by weekday, fifth Friday falls back to the fourth", ymd(1997, 1, 31),
         RepeatKind::MonthlyByWeekday, ymd(1997, 5, 31),
         "1997-02-28 1997-03-28 1997-04-25 1997-05-30"},
        {"yearly by weekday, fourth Thursday of November", ymd(1995, 11, 23),
         RepeatKind::YearlyByWeekday, ymd(1997, 12, 31), "1996-11-28 1997-11-27"},
        {"yearly by weekday, second Tuesday of January", ymd(1995, 1, 10),
         RepeatKind::YearlyByWeekday, ymd(1997, 12, 31), "1996-01-09 1997-01-14"},
        {"yearly by day, 29 February stays lowered", ymd(2036, 2, 29), RepeatKind::YearlyByDay,
         ymd(2041, 1, 1), "2037-02-28 2038-02-28 2039-02-28 2040-02-28"},
        {"weekly across the year's end", ymd(2150, 12, 20), RepeatKind::Weekly, ymd(2151, 1, 10),
         "2150-12-27 2151-01-03 2151-01-10"},
        {"daily over 29 February 2100 (not a leap year)", ymd(2100, 2, 27), RepeatKind::Daily,
         ymd(2100, 3, 2), "2100-02-28 2100-03-01 2100-03-02"},
        {"until before the first occurrence", ymd(1997, 1, 14), RepeatKind::MonthlyByWeekday,
         ymd(1997, 2, 10), ""},
        {"until before the reminder itself", ymd(1997, 1, 14), RepeatKind::Daily, ymd(1996, 1, 1),
         ""},
        {"monthly stops at the last year", ymd(2199, 10, 15), RepeatKind::MonthlyByDay,
         ymd(2199, 12, 31), "2199-11-15 2199-12-15"},
        {"no repeat", ymd(1997, 1, 14), RepeatKind::None, ymd(1998, 1, 1), ""},
    };
    // Start and until are both at 09:00 (540 minutes). An occurrence on the until day is therefore
    // kept, as the weekly case shows: 20 December plus 7, 14 and 21 days ends exactly on 10
    // January.
    for (const Case& c : cases) {
        EXPECT_EQ(text(repeatDates({c.start, 9 * 60}, c.kind, {c.until, 9 * 60})), c.dates)
            << c.name;
    }
}

// Both calls start at 10:00 (600 minutes). An until of 540 on 12 January falls before that day's
// 10:00 occurrence, so it is left out. An until of 600 equals it, so it is kept, which shows the
// bound is inclusive.
TEST(RepeatDates, UntilTimeDecidesTheLastDay) {
    // Start 10:00; until 12 January 09:00 leaves 12 January out, 10:00 keeps it.
    EXPECT_EQ(
        text(repeatDates({ymd(2001, 1, 10), 600}, RepeatKind::Daily, {ymd(2001, 1, 12), 540})),
        "2001-01-11");
    EXPECT_EQ(
        text(repeatDates({ymd(2001, 1, 10), 600}, RepeatKind::Daily, {ymd(2001, 1, 12), 600})),
        "2001-01-11 2001-01-12");
}

TEST(RepeatDates, WeekdayKindsKeepWeekdayAndWeekOfMonthForCenturies) {
    // Every start day of a year, repeated to the last year: each occurrence keeps the weekday,
    // and the week of the month unless it is the fifth one a month lacks.
    for (RepeatKind kind : {RepeatKind::MonthlyByWeekday, RepeatKind::YearlyByWeekday}) {
        // Monthly starts take every day of 1900 and yearly starts every third day. Each start
        // repeats up to 31 December of kLastCalendarYear.
        for (sys_days s = sys_days{ymd(1900, 1, 1)}; s < sys_days{ymd(1901, 1, 1)};
             s += days{kind == RepeatKind::MonthlyByWeekday ? 1 : 3}) {
            const year_month_day start{s};
            const weekday wd{s};
            // k0 is the week index that weekOfMonth gives for the start's day number; each
            // occurrence is compared against it.
            const int k0 = weekOfMonth(static_cast<unsigned>(start.day()));
            for (const year_month_day& d :
                 repeatDates({start, 0}, kind, {ymd(kLastCalendarYear, 12, 31), 0})) {
                ASSERT_EQ(weekday{sys_days{d}}, wd) << text({start, d});
                const int k = weekOfMonth(static_cast<unsigned>(d.day()));
                // No day seven later in the same month means this is the last such weekday of the
                // month. For example, 28 February 1997 plus 7 gives day 35, which is not ok.
                const bool lastOfMonth = !(d.year() / d.month() / (d.day() + days{7})).ok();
                // The only departure allowed is a fifth-week start landing in week four on the
                // month's last such weekday.
                ASSERT_TRUE(k == k0 || (k0 == 5 && k == 4 && lastOfMonth)) << text({start, d});
            }
        }
    }
}

TEST(RepeatDates, DailyOverTenYearsGivesEveryDay) {
    // An until of 23:59 keeps the midnight occurrence of 31 December 2039. The total is 8 × 365 +
    // 2 × 366 = 3652 days, less the start day.
    const auto dates =
        repeatDates({ymd(2030, 1, 1), 0}, RepeatKind::Daily, {ymd(2039, 12, 31), 24 * 60 - 1});
    ASSERT_EQ(dates.size(), 3651u);  // ten years with two 29 Februaries, less the first day
    EXPECT_EQ(text({dates.front(), dates.back()}), "2030-01-02 2039-12-31");
}

}  // namespace
}  // namespace ledgerly
