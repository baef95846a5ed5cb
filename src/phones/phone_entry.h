#pragma once
// One telephone directory entry in memory, as the dialogs fill it and the table stores it.
#include <cstdint>
#include <string>

#include "store/list_kind.h"

namespace ledgerly {

struct PhoneEntry {
    std::string firstName;
    std::string lastName;
    std::string company;
    std::string homeAddress;
    std::string businessAddress;
    std::string homePhone;
    std::string workPhone;
    std::string fax;
    std::string notes;
    std::int32_t recId = 0;
    std::int16_t numPhone = 0;

    // Upper-cases the first byte of last name, first name and company when it is a to z;
    // nothing else changes (other scripts and punctuation are kept as typed).
    void capitalizeNames();

    // How many of home, work and fax are not empty (a value of blanks counts as given).
    std::int16_t countPhones() const;

    // The nine texts as a table gives them back: trailing blanks removed.
    void storedForm();

    bool operator==(const PhoneEntry&) const = default;
};

}  // namespace ledgerly
