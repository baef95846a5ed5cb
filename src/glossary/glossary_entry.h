#pragma once
// One glossary entry in memory, as the entry dialog fills it and the table stores it, and the
// forms its date takes: eight digits in the table, MM/DD/YYYY in the list, the long form on the
// window.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace ledgerly {

struct GlossaryEntry {
    std::string title;
    std::string subject;
    // A calendar date; one read from a damaged table may not be a valid date (its parts are
    // kept as stored, 0 where they were not digits).
    std::chrono::year_month_day date{};
    std::string glossary;
    std::int32_t recId = 0;

    // Upper-cases the first byte of title and subject when it is a to z.
    void capitalizeNames();
    // The texts as a table gives them back: trailing blanks removed.
    void storedForm();

    bool operator==(const GlossaryEntry&) const = default;
};

// Year, month and day as eight digits, zero-padded ("19930105"). A year outside 0 to 9999 is
// kept within it so the text is always eight characters.
std::string glossaryDateDigits(std::chrono::year_month_day date);
// The date in eight stored digits; the parts that are not digits read as 0.
std::chrono::year_month_day glossaryDateFromDigits(std::string_view digits);
// "%2d/%2d/%4d" of month, day and year, as the list and the edit step format it before the
// line is built (blanks are turned to zeros there).
std::string glossaryListDate(std::chrono::year_month_day date);
// "Tuesday, January 05, 1993"; empty for a date that is not a valid calendar date.
std::string glossaryLongDate(std::chrono::year_month_day date);
// The local date of today, from the program's clock.
std::chrono::year_month_day glossaryToday();

}  // namespace ledgerly
