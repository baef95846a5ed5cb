#pragma once
// What every list kind's Find shares: the search text as a literal of the query language, and
// the upper case it compares with when Match Case is off.
#include <string>
#include <string_view>

namespace ledgerly {

// A text literal whose value is exactly text, whatever bytes it holds. It is delimited by ',
// " or [ ], the first that does not occur in text; a text holding all three becomes pieces
// joined by + inside parentheses.
std::string queryTextLiteral(std::string_view text);

// The upper case the Find compares with when match case is off: the expression engine's UPPER,
// so the text and the upper-cased fields agree.
std::string queryUpper(std::string_view text);

}  // namespace ledgerly
