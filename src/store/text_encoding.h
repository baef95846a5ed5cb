#pragma once
// Text of document files is UTF-8; files written on Windows hold Windows-1252 bytes instead.
// Length limits count bytes and cut at a character boundary. Files other programs write may also
// come in UTF-16 or UTF-32, with or without a byte-order mark.
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgerly {

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as Windows-1252.
std::string textFromFileBytes(std::string_view bytes);

// At most maxBytes bytes of a UTF-8 text, never ending inside a character.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

// The Unicode form of a file: by its byte-order mark, else UTF-16 when the NULs of its start fall
// on every other byte (ASCII text saved as UTF-16), else None (UTF-8 or a single-byte code page).
enum class UnicodeForm { None, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
UnicodeForm detectUnicodeForm(std::string_view bytes);

// The bytes of a file in form as UTF-8 without a byte-order mark. UTF-16 and UTF-32 are
// converted (a broken surrogate or a code point out of range becomes U+FFFD, an odd last byte is
// dropped); for None the bytes come back as they are.
std::string unicodeToUtf8(std::string_view bytes, UnicodeForm form);

// A value read from a file, decided on its own: kept when it is valid UTF-8, else read as
// Windows-1252. One stray byte in one value leaves the others as they are.
void valueToUtf8(std::string& value);

// ISO-8859-1 bytes as UTF-8 (every byte its own code point).
std::string fromLatin1(std::string_view bytes);

// Every line break of text (CR LF, a lone CR or a lone LF) as CR LF, the rule of stored texts.
void lineBreaksToCrLf(std::string& text);

}  // namespace ledgerly

namespace ledgerly {

// Cuts value to width bytes, true when it was cut. The cut falls between characters, never
// between the CR and LF of a line break, and never inside a trailing ";name=value" part (a
// number's ";ext=102" goes whole or not at all); blanks before the cut are dropped.
bool cutCleanly(std::string& value, std::size_t width);

}  // namespace ledgerly
