/*
 * Normalises an entry's texts and converts its date between the eight-digit stored form, the
 * MM/DD/YYYY list form and the long display form.
 */
#include "glossary/glossary_entry.h"

#include <algorithm>
#include <cstdio>

#include "engine/table.h"
#include "platform/calendar_dates.h"
#include "store/list_kind.h"

namespace ledgerly {

using namespace std::chrono;

void GlossaryEntry::capitalizeNames() {
    capitalizeFirstLetter(title);
    capitalizeFirstLetter(subject);
}

void GlossaryEntry::storedForm() {
    // Title, subject and glossary all lose trailing blanks, so an entry in memory matches one read
    // back from the table.
    for (std::string* v : {&title, &subject, &glossary}) {
        *v = trimTrailingBlanks(std::move(*v));
    }
}

std::string glossaryDateDigits(year_month_day date) {
    // Clamping keeps the text at eight characters. For example, year 12345 is written 9999, while
    // month 13 stays 13.
    const int y = std::clamp(static_cast<int>(date.year()), 0, 9999);
    const unsigned m = std::min(static_cast<unsigned>(date.month()), 99u);
    const unsigned d = std::min(static_cast<unsigned>(date.day()), 99u);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", y, m, d);
    return text;
}

year_month_day glossaryDateFromDigits(std::string_view digits) {
    return year_month_day{year{engine::dateYear(digits)},
                          month{static_cast<unsigned>(engine::dateMonth(digits))},
                          day{static_cast<unsigned>(engine::dateDay(digits))}};
}

// A width of 2 pads with spaces; 5 January 1993 gives " 1/ 5/1993".
std::string glossaryListDate(year_month_day date) {
    char text[40];
    std::snprintf(text, sizeof text, "%2u/%2u/%4d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::string glossaryLongDate(year_month_day date) {
    // An invalid date such as 30 February never reaches formatDateTime; the caller gets an empty
    // string.
    if (!date.ok()) {
        return {};
    }
    return formatDateTime("%A, %B %d, %Y", DateTime{date, 0});
}

year_month_day glossaryToday() {
    return localToday();
}

}  // namespace ledgerly
