/*
 * Works out the years the entry dialog's year list offers and the date the dialog opens on. Both
 * are plain functions of a stored date and today's year.
 */
#include "glossary/glossary_date_choice.h"

#include <algorithm>

namespace ledgerly {

using namespace std::chrono;

namespace {

// Years the stored eight digits can hold.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

}  // namespace

// Starts at kFirstCalendarYear..kLastCalendarYear and widens it to take in each of today and
// date.year() that lies in 1..9999. For example, a stored 1850 extends the start to 1850, while a
// year 0 is ignored.
GlossaryYears glossaryYears(year_month_day date, year today) {
    GlossaryYears years{kFirstCalendarYear, kLastCalendarYear};
    for (int y : {static_cast<int>(today), static_cast<int>(date.year())}) {
        if (y >= kMinYear && y <= kMaxYear) {
            years.first = std::min(years.first, y);
            years.last = std::max(years.last, y);
        }
    }
    return years;
}

year_month_day glossaryDialogDate(year_month_day date, GlossaryYears years, year today) {
    int y = static_cast<int>(date.year());
    // An out-of-range year falls back to today's year, which glossaryYears has put inside years.
    if (y < years.first || y > years.last) {
        y = static_cast<int>(today);
    }
    unsigned m = static_cast<unsigned>(date.month());
    if (m < 1 || m > 12) {
        m = 1;
    }
    // The day is clamped to the chosen month and year, so 31 April becomes 30 and day 0 becomes 1.
    const unsigned d = std::clamp(static_cast<unsigned>(date.day()), 1u,
                                  static_cast<unsigned>(daysInMonth(y, static_cast<int>(m))));
    return year{y} / month{m} / day{d};
}

}  // namespace ledgerly
