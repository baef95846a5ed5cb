#pragma once
// Telephone records with realistic lengths, the same for both engines.
#include <cstdint>
#include <string>
#include <vector>

namespace ledgerly::bench {

struct Phone {
    std::string lname, fname, company, address, addressb, work, fax, home, notes;
    int32_t recid = 0;
    int16_t numphone = 0;
};

// n records from a fixed seed; RECIDs 1..n in a shuffled order.
std::vector<Phone> makePhones(int n, uint32_t seed = 12345);

}  // namespace ledgerly::bench
