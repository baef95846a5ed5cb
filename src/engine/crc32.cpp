/*
 * Computes CRC-32 with the reflected polynomial 0xEDB88320, four bytes per step, using tables
 * built once during static initialisation. The complement on entry and exit lets a previous result
 * be passed back in to continue over a following buffer.
 */
#include "engine/crc32.h"

#include <array>

namespace ledgerly::engine {

namespace {
// Slicing-by-4 tables.
std::array<std::array<uint32_t, 256>, 4> makeTables() {
    std::array<std::array<uint32_t, 256>, 4> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
        for (int s = 1; s < 4; ++s) {
            // Table s gives a byte's effect after s further zero bytes, so four lookups fold in
            // four bytes at once.
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        }
    }
    return t;
}
const auto kTables = makeTables();
}  // namespace

uint32_t crc32(const void* data, size_t len, uint32_t crc) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    while (len >= 4) {
        // Bytes are combined in little-endian order whatever the host's byte order, since the
        // reflected CRC consumes the low byte first.
        c ^= static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
             (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        c = kTables[3][c & 0xFF] ^ kTables[2][(c >> 8) & 0xFF] ^ kTables[1][(c >> 16) & 0xFF] ^
            kTables[0][c >> 24];
        p += 4;
        len -= 4;
    }
    // The remaining 0 to 3 bytes go through the first table one at a time.
    while (len-- > 0) {
        c = kTables[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    }
    return ~c;
}

}  // namespace ledgerly::engine
