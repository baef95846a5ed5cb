/*
 * Provides helpers on one entry: capitalizing the three name fields, trimming trailing blanks from
 * all nine texts, and counting how many of the three telephone fields hold text.
 */
#include "phones/phone_entry.h"

namespace ledgerly {

void PhoneEntry::capitalizeNames() {
    capitalizeFirstLetter(lastName);
    capitalizeFirstLetter(firstName);
    capitalizeFirstLetter(company);
}

void PhoneEntry::storedForm() {
    for (std::string* v : {&firstName, &lastName, &company, &homeAddress, &businessAddress,
                           &homePhone, &workPhone, &fax, &notes}) {
        *v = trimTrailingBlanks(std::move(*v));
    }
}

std::int16_t PhoneEntry::countPhones() const {
    std::int16_t n = 0;
    for (const std::string* v : {&homePhone, &workPhone, &fax}) {
        if (!v->empty()) {
            ++n;
        }
    }
    return n;
}

}  // namespace ledgerly
