// Any bytes as the table of a telephone directory: the table layer checks its layout against
// the telephone fields before it uses it, then counts, lists, finds and appends.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "phones/phone_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = ledgerly::fuzz::workDir();
    ::unlink((dir + "/P.DPX").c_str());
    ledgerly::fuzz::writeFile(dir + "/P.DTP", data, size);
    ledgerly::PhoneTable table(dir + "/P.DTP");
    if (!table.open().ok()) {
        return 0;
    }
    if (table.count() > 4096) {
        return 0;
    }
    (void)table.fillList([](std::string, std::int32_t) { return true; }, "", "0100000000");
    ledgerly::PhoneEntry entry;
    (void)table.findById(entry, 1);
    (void)table.read(entry, 1);
    ledgerly::PhoneEntry added;
    added.lastName = "smith";
    (void)table.append(added);
    return 0;
}
