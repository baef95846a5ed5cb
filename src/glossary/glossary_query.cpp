/*
 * Builds the dBASE filter for a glossary Find. Each field flagged '1' in fields adds one
 * comparison of the quoted search text, and the comparisons are joined with .OR.; the Date slot
 * tests the record date instead.
 */
#include "glossary/glossary_query.h"

#include <array>

#include "glossary/glossary_entry.h"
#include "platform/calendar_dates.h"
#include "store/query_text.h"

namespace ledgerly {

std::string buildGlossaryQuery(std::string_view text, std::string_view fields, bool matchCase,
                               bool beginningOfWord) {
    // The text is always a literal: quotes in it never end it.
    const std::string literal = queryTextLiteral(text);
    // Index i pairs with the i-th character of fields; the null slot marks Date, which gets its
    // own term rather than a text-field test.
    constexpr std::array<const char*, 4> kFields{"TITLE", "SUBJECT", nullptr, "GLOSSARY"};
    std::string query;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // A fields string shorter than four leaves the missing fields unchosen, so "11" searches
        // Title and Subject only.
        if (i >= fields.size() || fields[i] != '1') {
            continue;
        }
        if (!query.empty()) {
            query += " .OR. ";
        }
        if (kFields[i] == nullptr) {
            const std::optional<CalendarDate> day = parseTypedDate(text);
            query += day ? queryTextLiteral(glossaryDateDigits(*day)) + " = DTOS(THEDATE)"
                         : literal + " = DTOC(THEDATE)";
            continue;
        }
        const std::string field(kFields[i]);
        // With Match Case off the field is upper-cased in the query, to meet text the caller
        // already upper-cased; $ is dBASE's substring test.
        const std::string value = matchCase ? field : "UPPER(" + field + ")";
        query += literal + (beginningOfWord ? "  = SUBSTR(" + value + ",1,1)" : "  $ " + value);
    }
    return query;
}

}  // namespace ledgerly
