#pragma once
// The one way a text the user typed enters a dBASE expression: as the contents of a literal,
// never as part of the expression.
#include <string>
#include <string_view>

namespace ledgerly {

// A text literal whose value is exactly text, whatever bytes it holds. It is delimited by ',
// " or [ ], the first that does not occur in text; a text holding all three becomes pieces
// joined by + inside parentheses.
std::string textLiteral(std::string_view text);

}  // namespace ledgerly
