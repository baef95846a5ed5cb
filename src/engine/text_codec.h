#pragma once
// The one place for the byte rules of stored text: tables, document files, the settings file
// and text documents. Text is written as UTF-8; bytes that are not valid UTF-8 were written on
// Windows and are read as Windows-1252. Widths count bytes; cuts fall between characters.
// doc/text-encoding.md describes the rule.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ledgerly::engine::text {

bool isValidUtf8(std::string_view s);

// True when no byte of p[0, n) has its high bit set.
bool isAscii(const char* p, size_t n);

// Length of the character at s[i]: the length of its UTF-8 sequence, or 1 for a byte that does
// not start a valid one.
size_t charLength(std::string_view s, size_t i);

// The longest prefix of s of at most maxBytes bytes that does not end inside a UTF-8
// character. Bytes that are not UTF-8 count as characters of their own.
size_t cutLength(std::string_view s, size_t maxBytes);

// The code point of a Windows-1252 byte. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number, so every byte has a code
// point and encoding gives the byte back.
char32_t windows1252(unsigned char b);

// Windows-1252 bytes as UTF-8.
std::string fromWindows1252(std::string_view s);

// Writes src as UTF-8 into dst, whole characters only, at most cap bytes; returns the bytes
// written. No allocation: the expression evaluator decodes fields with it.
size_t fromWindows1252(const char* src, size_t n, char* dst, size_t cap);

// UTF-8 as Windows-1252; false (out unspecified) when s is not valid UTF-8 or holds a character
// the code page has no byte for.
bool toWindows1252(std::string_view s, std::string* out);

// s as UTF-8: unchanged when valid, otherwise converted from Windows-1252.
std::string toUtf8(std::string_view s);

// Upper-cases src into dst (same length, dst may equal src): ASCII and the letters of
// Latin-1, Latin Extended-A, Greek and Cyrillic whose capital has the same UTF-8 length.
// Letters without such a capital (the German sharp s, the dotless i) stay as they are.
void upper(const char* src, char* dst, size_t len);

}  // namespace ledgerly::engine::text
