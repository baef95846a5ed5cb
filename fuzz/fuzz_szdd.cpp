// Any bytes as an MS-COMPRESS (SZDD) file: expand it into memory. The expanded length the
// header claims must not be trusted with memory or time beyond what the data gives.
#include <cstdint>
#include <cstring>
#include <string>

#include "store/szdd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t pos = 0;
    auto read = [&](char* buffer, std::size_t want, std::size_t* got) {
        *got = std::min(want, size - pos);
        std::memcpy(buffer, data + pos, *got);
        pos += *got;
        return ledgerly::FileStatus::success();
    };
    std::size_t written = 0;
    auto write = [&](const char*, std::size_t n) {
        written += n;
        return ledgerly::FileStatus::success();
    };
    (void)ledgerly::SzddExpander().expand(read, write, "F.DTP");
    return 0;
}
