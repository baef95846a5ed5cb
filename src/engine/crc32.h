#pragma once
// CRC-32 (the polynomial of zlib and PNG), continued over several buffers by passing the
// previous result as `crc`.
#include <cstddef>
#include <cstdint>

namespace ledgerly::engine {

uint32_t crc32(const void* data, size_t len, uint32_t crc = 0);

}  // namespace ledgerly::engine
