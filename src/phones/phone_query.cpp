/*
 * Builds a dBASE filter string. The search text becomes one literal, and each chosen field box
 * adds a term, joined with .OR.. A text field gets either a contains test ($) or a first-character
 * test. The telephone box tests HOME, WORK and FAX together.
 */
#include "phones/phone_query.h"

#include <array>

#include "store/query_text.h"

namespace ledgerly {

namespace {

std::string textTerm(const std::string& literal, std::string_view field, bool matchCase,
                     bool beginningOfWord) {
    const std::string f(field);
    const std::string value = matchCase ? f : "UPPER(" + f + ")";
    if (beginningOfWord) {
        // With beginning of word, the literal is compared with only the field's first character
        // (upper-cased unless case is matched).
        return literal + "  = SUBSTR(" + value + ",1,1)";
    }
    return literal + "  $ " + value;
}

std::string phoneTerm(const std::string& literal) {
    // Telephone terms always use a plain contains test on the raw fields, whatever matchCase and
    // beginningOfWord say.
    return literal + " $ HOME" + ".OR. " + literal + " $ WORK" + ".OR. " + literal + " $ FAX";
}

}  // namespace

std::string buildPhoneQuery(std::string_view text, std::string_view fields, bool matchCase,
                            bool beginningOfWord) {
    const std::string literal = queryTextLiteral(matchCase ? std::string(text) : queryUpper(text));
    auto checked = [&](std::size_t i) { return i < fields.size() && fields[i] == '1'; };

    // Visiting order of the boxes, with their character in the find fields.
    struct Box {
        std::size_t index;
        const char* field;  // null for All Telephones
    };
    // All Telephones is the fourth character in fields (index 3) but is visited sixth, after both
    // addresses.
    constexpr std::array<Box, 7> kBoxes{{{0, "FNAME"},
                                         {1, "LNAME"},
                                         {2, "COMPANY"},
                                         {4, "ADDRESS"},
                                         {5, "ADDRESSB"},
                                         {3, nullptr},
                                         {6, "NOTES"}}};
    std::string query;
    for (const Box& box : kBoxes) {
        if (!checked(box.index)) {
            continue;
        }
        if (!query.empty()) {
            query += " .OR. ";
        }
        query += box.field ? textTerm(literal, box.field, matchCase, beginningOfWord)
                           : phoneTerm(literal);
    }
    return query;
}

}  // namespace ledgerly
