#pragma once
// What every list kind's Find shares: the settings kept between Finds, the search text as a
// literal of the query language, and the upper case it compares with when Match Case is off.
#include <string>
#include <string_view>

namespace ledgerly {

// What a view keeps between Finds and gives to the next Find dialog.
struct FindSettings {
    std::string text;    // as searched
    std::string query;   // the dialog's result
    std::string fields;  // "1" for each field box checked, in the kind's order
    bool matchCase = false;
    bool beginningOfWord = false;
};

// A text literal whose value is exactly text, whatever bytes it holds. It is delimited by ',
// " or [ ], the first that does not occur in text; a text holding all three becomes pieces
// joined by + inside parentheses.
std::string queryTextLiteral(std::string_view text);

// The upper case the Find compares with when match case is off: the expression engine's UPPER,
// so the text and the upper-cased fields agree.
std::string queryUpper(std::string_view text);

}  // namespace ledgerly
