/*
 * Works out the dates on which a repeating reminder recurs. repeatDates first checks both dates
 * and the kind. It then asks a Walker for one occurrence at a time until a date passes until or
 * the walker leaves the last calendar year. Daily and weekly walk a running day count, so month
 * and year ends are handled by std::chrono. The other kinds keep year, month and day apart. The
 * weekday kinds shift the day by the weekday drift of the month or year just passed, then pull it
 * back towards the starting week of the month through adjustWeek.
 */
#include "reminders/reminder_repeat.h"

namespace ledgerly {

namespace {

using std::chrono::year_month_day;

// Builds the date without checking it; the walker keeps d between 1 and the month's length before
// calling this.
year_month_day dateOf(int y, int m, int d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                          std::chrono::day{static_cast<unsigned>(d)}};
}

// Moves d one week towards the week of the month k0 when the month has room for it.
void adjustWeek(int& d, int k0, int dim) {
    // Moves at most one week. The fifth-to-fourth fallback comes from the room test: start 31
    // January (week 5), so d becomes 28 in a 30-day month; week 4 is below 5, but 35 > 30, so d
    // stays 28.
    const int k = weekOfMonth(static_cast<unsigned>(d));
    if (k < k0 && d + 7 <= dim) {
        d += 7;
    } else if (k > k0 && d - 7 > 0) {
        d -= 7;
    }
}

// The weekday of a date moves on by 2 over a year that holds a 29 February, by 1 otherwise.
int weekdayShiftOverYear(int y, int m) {
    // A year counted from January or February crosses February of y; from March on it crosses
    // February of y + 1. Example: 10 March 2023 to 10 March 2024 crosses 29 February 2024, so the
    // shift is 2.
    const int leapYear = m <= 2 ? y : y + 1;
    return std::chrono::year{leapYear}.is_leap() ? 2 : 1;
}

// Walks the occurrences of one kind; next() gives false once the calendar's range is left.
class Walker {
public:
    // Daily and weekly use only days_; the other kinds use y_, m_ and d_; k0_ is the week of the
    // month of the starting day.
    Walker(year_month_day start, RepeatKind kind)
        : kind_(kind),
          y_(static_cast<int>(start.year())),
          m_(static_cast<int>(static_cast<unsigned>(start.month()))),
          d_(static_cast<int>(static_cast<unsigned>(start.day()))),
          k0_(weekOfMonth(static_cast<unsigned>(start.day()))),
          days_(std::chrono::sys_days{start}) {}

    bool next(year_month_day& out) {
        switch (kind_) {
            case RepeatKind::Daily:
            case RepeatKind::Weekly: {
                days_ += std::chrono::days{kind_ == RepeatKind::Daily ? 1 : 7};
                out = year_month_day{days_};
                // The year is checked after the step, so the walk stops at the first date past
                // kLastCalendarYear.
                return static_cast<int>(out.year()) <= kLastCalendarYear;
            }
            case RepeatKind::MonthlyByDay:
                if (!nextMonth()) {
                    return false;
                }
                // d_ is overwritten by the clamp. Example: 31 January gives 29 February in a leap
                // year, then 29 March.
                d_ = std::min(d_, daysInMonth(y_, m_));
                break;
            case RepeatKind::MonthlyByWeekday: {
                // The same weekday four weeks on falls 28 - (days of the month being left) days
                // earlier in the next month. Example: 15 January gives 15 + 28 - 31 = 12 February.
                d_ += 28 - daysInMonth(y_, m_);
                if (!nextMonth()) {
                    return false;
                }
                // From an early day the shift can reach zero or below. Example: 2 March gives -1,
                // which becomes 6 April.
                if (d_ <= 0) {
                    d_ += 7;
                }
                adjustWeek(d_, k0_, daysInMonth(y_, m_));
                break;
            }
            case RepeatKind::YearlyByDay:
                // The month stays, so 29 February gives 28 February next year and keeps 28 from
                // then on.
                if (++y_ > kLastCalendarYear) {
                    return false;
                }
                d_ = std::min(d_, daysInMonth(y_, m_));
                break;
            case RepeatKind::YearlyByWeekday: {
                // The shift depends on the year being left, so it is taken before y_ moves on.
                const int shift = weekdayShiftOverYear(y_, m_);
                if (++y_ > kLastCalendarYear) {
                    return false;
                }
                d_ -= shift;
                if (d_ <= 0) {
                    d_ += 7;
                }
                adjustWeek(d_, k0_, daysInMonth(y_, m_));
                break;
            }
            // Unreachable through repeatDates, which returns early for None.
            case RepeatKind::None:
                return false;
        }
        out = dateOf(y_, m_, d_);
        return true;
    }

private:
    bool nextMonth() {
        if (++m_ > 12) {
            m_ = 1;
            ++y_;
        }
        return y_ <= kLastCalendarYear;
    }

    RepeatKind kind_;
    int y_, m_, d_;
    int k0_;
    std::chrono::sys_days days_;
};

}  // namespace

// Any number outside 0 to 5, including -1 and any larger value, reads as None.
RepeatKind repeatKindFromInt(int value) {
    return value >= 0 && value <= 5 ? static_cast<RepeatKind>(value) : RepeatKind::None;
}

int weekOfMonth(unsigned day) {
    // Integer division of day + 6 rounds up. Example: day 8 gives 14 / 7 = 2, and day 29 gives 5.
    return static_cast<int>((day + 6) / 7);
}

std::vector<CalendarDate> repeatDates(const DateTime& start, RepeatKind kind,
                                      const DateTime& until) {
    std::vector<CalendarDate> dates;
    // An unreadable start or until date yields no occurrences rather than an error.
    if (!start.date.ok() || !until.date.ok() || kind == RepeatKind::None) {
        return dates;
    }
    Walker walker(start.date, kind);
    CalendarDate date;
    // Each occurrence is compared at the start's time of day. An occurrence on until's own date
    // counts only when the start time is no later than until's time. Dates only increase, so the
    // first miss ends the walk.
    while (walker.next(date) && DateTime{date, start.minutes} <= until) {
        dates.push_back(date);
    }
    return dates;
}

}  // namespace ledgerly
