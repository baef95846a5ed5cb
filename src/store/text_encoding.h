#pragma once
// Text of document files is UTF-8; files written on Windows hold Windows-1252 bytes instead.
// Length limits count bytes and cut at a character boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgerly {

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as Windows-1252.
std::string textFromFileBytes(std::string_view bytes);

// At most maxBytes bytes of a UTF-8 text, never ending inside a character.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace ledgerly
