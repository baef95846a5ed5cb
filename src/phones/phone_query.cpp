#include "phones/phone_query.h"

#include <array>

#include "engine/text_codec.h"

namespace ledgerly {

namespace {

// Delimiters in order of preference: open, close.
constexpr std::array<std::pair<char, char>, 3> kDelimiters{{{'\'', '\''}, {'"', '"'}, {'[', ']'}}};

std::string delimit(std::string_view piece) {
    for (const auto& [open, close] : kDelimiters) {
        if (piece.find(close) == std::string_view::npos) {
            return open + std::string(piece) + close;
        }
    }
    return {};  // not reached: callers pass pieces missing at least one closing delimiter
}

std::string textTerm(const std::string& literal, std::string_view field, bool matchCase,
                     bool beginningOfWord) {
    const std::string f(field);
    const std::string value = matchCase ? f : "UPPER(" + f + ")";
    if (beginningOfWord) {
        return literal + "  = SUBSTR(" + value + ",1,1)";
    }
    return literal + "  $ " + value;
}

std::string phoneTerm(const std::string& literal) {
    return literal + " $ HOME" + ".OR. " + literal + " $ WORK" + ".OR. " + literal + " $ FAX";
}

}  // namespace

std::string phoneTextLiteral(std::string_view text) {
    std::string whole = delimit(text);
    if (!whole.empty()) {
        return whole;
    }
    // Every piece leaves out at least one closing delimiter; a piece is cut just before the
    // byte that would bring in the last one missing.
    std::string joined = "(";
    std::size_t start = 0;
    bool seen[3] = {false, false, false};
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool next[3] = {seen[0], seen[1], seen[2]};
        for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
            next[d] = next[d] || text[i] == kDelimiters[d].second;
        }
        if (next[0] && next[1] && next[2]) {
            joined += delimit(text.substr(start, i - start)) + "+";
            start = i;
            for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
                next[d] = text[i] == kDelimiters[d].second;
            }
        }
        std::copy(std::begin(next), std::end(next), std::begin(seen));
    }
    joined += delimit(text.substr(start)) + ")";
    return joined;
}

std::string phoneUpper(std::string_view text) {
    std::string out(text);
    engine::text::upper(out.data(), out.data(), out.size());
    return out;
}

std::string buildPhoneQuery(std::string_view text, std::string_view fields, bool matchCase,
                            bool beginningOfWord) {
    const std::string literal = phoneTextLiteral(matchCase ? std::string(text) : phoneUpper(text));
    auto checked = [&](std::size_t i) { return i < fields.size() && fields[i] == '1'; };

    // Visiting order of the boxes, with their character in the find fields.
    struct Box {
        std::size_t index;
        const char* field;  // null for All Telephones
    };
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
