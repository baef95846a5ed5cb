/*
 * Turns a directory's option string into the sort expression, the list direction and the text of
 * one telephone list line; all three read fixed character positions, and a short or empty string
 * is handled rather than read past its end.
 */
#include "phones/phone_list_line.h"

#include "phones/phone_entry.h"

namespace ledgerly {

namespace {

// An empty option string gives '\0', which falls to the default case of both switches below.
char orderOf(std::string_view options) {
    return options.empty() ? '\0' : options[0];
}

}  // namespace

std::string phoneSortExpression(std::string_view options) {
    switch (orderOf(options)) {
        case '0':
            return "FNAME+LNAME+COMPANY";
        case '1':
            return "LNAME+FNAME+COMPANY";
        case '2':
            return "COMPANY+FNAME+LNAME";
        case '3':
            return "COMPANY+LNAME+FNAME";
        default:
            return {};
    }
}

bool phoneListAscending(std::string_view options) {
    return options.size() > 1 && options[1] == '1';
}

// Example: order '1', first name "Ann  ", last name "Lee" and an empty company give "Lee Ann "
// with a trailing blank, because an empty part still gets its separator.
std::string phoneListLine(std::string_view firstName, std::string_view lastName,
                          std::string_view company, std::string_view options) {
    const std::string f = trimTrailingBlanks(std::string(firstName));
    const std::string l = trimTrailingBlanks(std::string(lastName));
    const std::string c = trimTrailingBlanks(std::string(company));
    switch (orderOf(options)) {
        case '0':
            return f + " " + l + " " + c;
        case '1':
            return l + " " + f + " " + c;
        case '2':
            return c + " " + f + " " + l;
        case '3':
            return c + " " + l + " " + f;
        default:
            return {};
    }
}

}  // namespace ledgerly
