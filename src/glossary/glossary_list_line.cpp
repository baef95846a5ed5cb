/*
 * Turns a glossary's list-preference string into a sort expression, a direction and the text of
 * each list line. Character 0 picks one field order that drives both the sort expression and the
 * line text, so the shown lines match the sort; character 1 picks the direction.
 */
#include "glossary/glossary_list_line.h"

#include <algorithm>

#include "store/list_kind.h"

namespace ledgerly {

namespace {

// An empty string has no order character and falls to the default cases, giving an empty sort
// expression and an empty line.
char orderOf(std::string_view options) {
    return options.empty() ? '\0' : options[0];
}

}  // namespace

std::string glossarySortExpression(std::string_view options) {
    switch (orderOf(options)) {
        case '0':
            return "TITLE+SUBJECT+DTOS(THEDATE)";
        case '1':
            return "SUBJECT+TITLE+DTOS(THEDATE)";
        case '2':
            return "DTOS(THEDATE)+TITLE+SUBJECT";
        case '3':
            return "DTOS(THEDATE)+SUBJECT+TITLE";
        default:
            return {};
    }
}

bool glossaryListAscending(std::string_view options) {
    return options.size() > 1 && options[1] == '1';
}

std::string formatGlossaryListItem(std::string_view title, std::string_view subject,
                                   std::string_view dateText, std::string_view options) {
    std::string date(dateText);
    // Only the first eight characters are touched; for example "1993 1 5" becomes "19930105". A
    // shorter text is scanned whole, and blanks past the eighth character stay.
    std::replace(date.begin(),
                 date.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(date.size(), 8)),
                 ' ', '0');
    const std::string t = trimTrailingBlanks(std::string(title));
    const std::string s = trimTrailingBlanks(std::string(subject));
    switch (orderOf(options)) {
        case '0':
            return t + " " + s + " " + date;
        case '1':
            return s + " " + t + " " + date;
        case '2':
            return date + " " + t + " " + s;
        case '3':
            return date + " " + s + " " + t;
        default:
            return {};
    }
}

}  // namespace ledgerly
