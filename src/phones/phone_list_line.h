#pragma once
// The list order and direction a directory's option string chooses, and the text of one list line.
#include <string>
#include <string_view>

namespace ledgerly {

// Character 0 of the option string: "0" first/last/company, "1" last/first/company,
// "2" company/first/last, "3" company/last/first; anything else keeps record order.
std::string phoneSortExpression(std::string_view options);

// Character 1 of the option string: "1" lists A to Z; anything else (also a missing
// character) lists Z to A.
bool phoneListAscending(std::string_view options);

// The three values with trailing blanks removed, joined by one blank each, in the order of
// character 0; an order outside "0" to "3" gives an empty line.
std::string phoneListLine(std::string_view firstName, std::string_view lastName,
                          std::string_view company, std::string_view options);

}  // namespace ledgerly
