#pragma once
// The MS-COMPRESS ("SZDD") file format: a 14-byte header (magic "SZDD" 88 F0 27 33, mode 'A',
// the replaced last character of the name, the expanded length as 32 bits) followed by LZSS
// data. Each control byte gives eight items, lowest bit first: 1 a literal byte, 0 a two-byte
// reference (position b0 | (b1 & 0xF0) << 4 in a 4,096-byte window, length (b1 & 0x0F) + 3).
// The window starts filled with blanks and writing starts at 4,096 - 16.
#include <cstdint>
#include <functional>
#include <string_view>

#include "store/file_system.h"

namespace ledgerly {

inline constexpr std::size_t kSzddHeaderSize = 14;

// True when the first bytes of a file are the SZDD magic.
bool isSzddHeader(std::string_view firstBytes);

// Expands an SZDD stream. read fills a buffer and returns the bytes read (0 at the end);
// write takes the expanded bytes. Stops at the expanded length of the header; data that ends
// before it is Code::Corrupt.
class SzddExpander {
public:
    using Read = std::function<FileStatus(char*, std::size_t, std::size_t*)>;
    using Write = std::function<FileStatus(const char*, std::size_t)>;

    FileStatus expand(const Read& read, const Write& write, const std::string& name);
};

}  // namespace ledgerly
