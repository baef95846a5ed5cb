#include "store/query_text.h"

#include <algorithm>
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

}  // namespace

std::string queryTextLiteral(std::string_view text) {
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

std::string queryUpper(std::string_view text) {
    std::string out(text);
    engine::text::upper(out.data(), out.data(), out.size());
    return out;
}

}  // namespace ledgerly
