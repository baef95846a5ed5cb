#include "phones/phone_entry.h"

namespace ledgerly {

void capitalizeFirstLetter(std::string& text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
}

std::string trimTrailingBlanks(std::string text) {
    const auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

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
