#pragma once
// Byte-level text rules of the tables: values are UTF-8; a value whose bytes are not valid
// UTF-8 was written on Windows and is read as Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgerly::engine::text {

bool isValidUtf8(std::string_view s);

// The longest prefix of s of at most maxBytes bytes that does not end inside a UTF-8
// character. Bytes that are not UTF-8 count as characters of their own.
size_t cutLength(std::string_view s, size_t maxBytes);

// Windows-1252 bytes as UTF-8 (the five undefined bytes become U+FFFD).
std::string fromWindows1252(std::string_view s);

// s as UTF-8: unchanged when valid, otherwise converted from Windows-1252.
std::string toUtf8(std::string_view s);

// Upper-cases src into dst (same length, dst may equal src): ASCII and the letters of
// Latin-1, Latin Extended-A, Greek and Cyrillic whose capital has the same UTF-8 length.
// Letters without such a capital (the German sharp s, the dotless i) stay as they are.
void upper(const char* src, char* dst, size_t len);

}  // namespace ledgerly::engine::text
