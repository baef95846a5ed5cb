#pragma once
// The dBASE filter a telephone Find builds from its search text and the chosen fields.
#include <string>
#include <string_view>

#include "store/query_text.h"

namespace ledgerly {

// The Find settings a telephone view keeps between Finds; the text as typed.
// Fields: First, Last, Company, Telephones, Home, Business, Notes.
struct PhoneFindSettings : FindSettings {
    PhoneFindSettings() { fields = "1000000"; }
};

// The query for text over the fields whose character in fields is "1", visited in the order
// First Name, Last Name, Company, Home Address, Business Address, All Telephones, Notes and
// joined by " .OR. ". With match case off text is upper-cased first. Empty when no field is
// chosen.
std::string buildPhoneQuery(std::string_view text, std::string_view fields, bool matchCase,
                            bool beginningOfWord);

}  // namespace ledgerly
