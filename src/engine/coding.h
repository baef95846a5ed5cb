#pragma once
// Fixed-width little-endian numbers as every file format of the program stores them: the table
// header, the index file and its log, the document archives and compressed files. The one place
// where such bytes are read and written.
#include <cstdint>
#include <string>

namespace ledgerly::coding {

// The 16-bit value at p, widened so it can be shifted without care.
inline std::uint32_t getLe16(const char* p) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8);
}

inline std::uint32_t getLe32(const char* p) {
    return getLe16(p) | (getLe16(p + 2) << 16);
}

inline void putLe16(char* p, std::uint32_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void putLe32(char* p, std::uint32_t v) {
    putLe16(p, v & 0xFFFF);
    putLe16(p + 2, v >> 16);
}

inline void appendLe16(std::string& s, std::uint32_t v) {
    char b[2];
    putLe16(b, v);
    s.append(b, 2);
}

inline void appendLe32(std::string& s, std::uint32_t v) {
    char b[4];
    putLe32(b, v);
    s.append(b, 4);
}

}  // namespace ledgerly::coding
