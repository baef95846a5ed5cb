#include "glossary/glossary_exchange.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace ledgerly {

namespace {

enum Position { Title, Subject, Date, Text };

using namespace std::chrono;

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

}  // namespace

const ExchangeFieldList& glossaryExchangeFields() {
    static const ExchangeFieldList fields = {
        {"Title", "Title (1)", 1036, 1},
        {"Subject", "Subject (2)", 1087, 1},
        {"Date", "Date (3)", 1016, 3},
        {"Glossary", "Glossary  (4)", 1008, 1},
    };
    return fields;
}

std::string glossaryLongDate(year_month_day date) {
    const unsigned weekday = year_month_weekday(sys_days(date)).weekday().c_encoding();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %s %02u, %d", kWeekdays[weekday],
                  kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return buffer;
}

std::string glossaryShortDate(year_month_day date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return buffer;
}

void appendGlossaryExport(std::string& out, const GlossaryEntry& e, std::string_view selection,
                          bool asText) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> values;
    auto selected = [&selection](std::size_t p) {
        return p < selection.size() && selection[p] == '1';
    };
    auto add = [&](std::string value) {
        if (asText) {
            lines.push_back({std::move(value)});
        } else {
            values.push_back(std::move(value));
        }
    };
    if (selected(Title)) {
        add(e.title);
    }
    if (selected(Subject)) {
        add(e.subject);
    }
    if (selected(Date)) {
        if (asText) {
            add(glossaryLongDate(e.date));
        } else {
            values.push_back(std::to_string(static_cast<unsigned>(e.date.month())));
            values.push_back(std::to_string(static_cast<unsigned>(e.date.day())));
            values.push_back(std::to_string(static_cast<int>(e.date.year())));
        }
    }
    if (selected(Text)) {
        add(e.glossary);
    }
    if (asText) {
        appendTextBlock(out, lines);
    } else {
        appendDatabaseLine(out, values);
    }
}

long importNumber(std::string_view text) {
    constexpr long kLimit = 1'000'000;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    return negative ? -value : value;
}

year_month_day importedDate(long monthValue, long dayValue, long yearValue) {
    const std::chrono::year y{static_cast<int>(std::clamp(yearValue, 1970L, 2199L))};
    const std::chrono::month m{static_cast<unsigned>(std::clamp(monthValue, 1L, 12L))};
    const auto last = static_cast<long>(static_cast<unsigned>((y / m / std::chrono::last).day()));
    return {y, m, std::chrono::day{static_cast<unsigned>(std::clamp(dayValue, 1L, last))}};
}

GlossaryEntry glossaryEntryFromImport(const ImportRecord& record, year_month_day today) {
    GlossaryEntry e;
    e.date = today;
    auto first = [&record](std::size_t p) -> std::string {
        return p < record.values.size() && !record.values[p].empty() ? record.values[p][0]
                                                                     : std::string();
    };
    e.title = first(Title);
    e.subject = first(Subject);
    e.glossary = first(Text);
    if (Date < record.values.size() && record.values[Date].size() == 3) {
        const auto& v = record.values[Date];
        e.date = importedDate(importNumber(v[0]), importNumber(v[1]), importNumber(v[2]));
    }
    return e;
}

}  // namespace ledgerly
