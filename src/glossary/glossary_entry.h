#pragma once
// One glossary entry in memory: title, subject, the entry's calendar date, the text and RECID.
#include <chrono>
#include <cstdint>
#include <string>

namespace ledgerly {

struct GlossaryEntry {
    std::string title;
    std::string subject;
    std::chrono::year_month_day date{std::chrono::year{1993}, std::chrono::January,
                                     std::chrono::day{1}};
    std::string glossary;
    std::int32_t recId = 0;

    bool operator==(const GlossaryEntry&) const = default;
};

}  // namespace ledgerly
