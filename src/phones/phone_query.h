#pragma once
// The dBASE filter a telephone Find builds from its search text and the chosen fields.
#include <string>
#include <string_view>

namespace ledgerly {

// The Find settings a telephone view keeps between Finds and gives to the Find dialog.
struct PhoneFindSettings {
    std::string text;                // as typed
    std::string query;               // the dialog's result
    std::string fields = "1000000";  // First, Last, Company, Telephones, Home, Business, Notes
    bool matchCase = false;
    bool beginningOfWord = false;
};

// The query for text over the fields whose character in fields is "1", visited in the order
// First Name, Last Name, Company, Home Address, Business Address, All Telephones, Notes and
// joined by " .OR. ". With match case off text is upper-cased first. Empty when no field is
// chosen.
std::string buildPhoneQuery(std::string_view text, std::string_view fields, bool matchCase,
                            bool beginningOfWord);

}  // namespace ledgerly
