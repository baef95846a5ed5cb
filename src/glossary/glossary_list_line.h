#pragma once
// The list order and direction a glossary's list preferences choose, and the text of one line.
#include <string>
#include <string_view>

namespace ledgerly {

// Character 0 of the list preferences: "0" title/subject/date, "1" subject/title/date,
// "2" date/title/subject, "3" date/subject/title; anything else keeps record order.
std::string glossarySortExpression(std::string_view options);

// Character 1: "1" lists A to Z; anything else (also a missing character) lists Z to A.
bool glossaryListAscending(std::string_view options);

// The line of an entry: every blank among the first eight characters of dateText turned to '0',
// then the three parts in the order of character 0, joined by one blank; title and subject lose
// their trailing blanks. An order outside "0" to "3" gives an empty line.
std::string formatGlossaryListItem(std::string_view title, std::string_view subject,
                                   std::string_view dateText, std::string_view options);

}  // namespace ledgerly
