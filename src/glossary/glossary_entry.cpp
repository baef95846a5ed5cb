#include "glossary/glossary_entry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "engine/table.h"
#include "store/list_kind.h"

namespace ledgerly {

using namespace std::chrono;

void GlossaryEntry::capitalizeNames() {
    capitalizeFirstLetter(title);
    capitalizeFirstLetter(subject);
}

void GlossaryEntry::storedForm() {
    for (std::string* v : {&title, &subject, &glossary}) {
        *v = trimTrailingBlanks(std::move(*v));
    }
}

std::string glossaryDateDigits(year_month_day date) {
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

std::string glossaryListDate(year_month_day date) {
    char text[40];
    std::snprintf(text, sizeof text, "%2u/%2u/%4d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::string glossaryLongDate(year_month_day date) {
    if (!date.ok()) {
        return {};
    }
    static constexpr std::array<const char*, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> kMonths{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    const weekday wd{sys_days{date}};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %s %02u, %d", kDays[wd.c_encoding()],
                  kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

year_month_day glossaryToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return year_month_day{year{local.tm_year + 1900},
                          month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace ledgerly
