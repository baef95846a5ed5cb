/*
 * Converts the byte forms document files come in into stored UTF-8. Validity checks, Windows-1252
 * reading and character-safe cuts go to the engine's codec. UTF-16 and UTF-32 are handled here:
 * detectUnicodeForm picks a form, and unicodeToUtf8 reads its units with unitAt and writes each
 * code point with appendCodePoint.
 */
#include "store/text_encoding.h"

#include <algorithm>
#include <cstdint>

#include "engine/text_codec.h"

// Document files follow the same byte rules as the tables, so the engine's codec serves both.
namespace ledgerly {

namespace {

// Writes one code point as 1 to 4 UTF-8 bytes; a surrogate or anything past U+10FFFF becomes
// U+FFFD. For U+00E9: 0xC0|(0xE9>>6) = C3, then 0x80|(0xE9&0x3F) = A9.
void appendCodePoint(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Builds one code unit of size bytes at i, most significant byte first; little mirrors the byte
// index, so FF FE read little as 2 bytes gives 0xFEFF.
std::uint32_t unitAt(std::string_view b, std::size_t i, std::size_t size, bool little) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const auto byte = static_cast<unsigned char>(b[i + (little ? size - 1 - k : k)]);
        v = (v << 8) | byte;
    }
    return v;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    return engine::text::isValidUtf8(bytes);
}

std::string textFromFileBytes(std::string_view bytes) {
    return engine::text::toUtf8(bytes);
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, engine::text::cutLength(text, maxBytes)));
}

UnicodeForm detectUnicodeForm(std::string_view b) {
    // UTF-32 LE before UTF-16 LE: its mark begins with the same two bytes.
    if (b.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4)) {
        return UnicodeForm::Utf32LE;
    }
    if (b.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) {
        return UnicodeForm::Utf32BE;
    }
    if (b.substr(0, 3) == "\xEF\xBB\xBF") {
        return UnicodeForm::Utf8Bom;
    }
    if (b.substr(0, 2) == "\xFF\xFE") {
        return UnicodeForm::Utf16LE;
    }
    if (b.substr(0, 2) == "\xFE\xFF") {
        return UnicodeForm::Utf16BE;
    }
    // Without a mark: mostly ASCII text saved as UTF-16 has a NUL in nearly every pair, always
    // on the same side; text in a single-byte code page or UTF-8 has none.
    const std::size_t pairs = std::min<std::size_t>(b.size(), 1024) / 2;
    // Only whole pairs of the first 1024 bytes are counted; fewer than two pairs are too few to
    // judge.
    if (pairs < 2) {
        return UnicodeForm::None;
    }
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenNuls += b[2 * i] == '\0' ? 1 : 0;
        oddNuls += b[2 * i + 1] == '\0' ? 1 : 0;
    }
    // Half or more odd-byte NULs with under a tenth even-byte ones: 'A\0B\0C\0D\0E\0' gives 5
    // pairs, oddNuls 5 and evenNuls 0, so UTF-16 LE.
    if (oddNuls * 2 >= pairs && evenNuls * 10 < pairs) {
        return UnicodeForm::Utf16LE;
    }
    if (evenNuls * 2 >= pairs && oddNuls * 10 < pairs) {
        return UnicodeForm::Utf16BE;
    }
    return UnicodeForm::None;
}

std::string unicodeToUtf8(std::string_view b, UnicodeForm form) {
    switch (form) {
        case UnicodeForm::None:
            return std::string(b);
        case UnicodeForm::Utf8Bom:
            return std::string(b.substr(std::min<std::size_t>(3, b.size())));
        default:
            break;
    }
    const bool little = form == UnicodeForm::Utf16LE || form == UnicodeForm::Utf32LE;
    const std::size_t size = form == UnicodeForm::Utf16LE || form == UnicodeForm::Utf16BE ? 2 : 4;
    std::string out;
    out.reserve(b.size() / size * 3 / 2);
    std::size_t i = 0;
    if (b.size() >= size && unitAt(b, 0, size, little) == 0xFEFF) {
        i = size;
    }
    // Stops when fewer than size bytes remain, which drops a trailing partial unit.
    for (; i + size <= b.size(); i += size) {
        char32_t cp = unitAt(b, i, size, little);
        // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. Left unpaired, it becomes U+FFFD in appendCodePoint.
        if (size == 2 && cp >= 0xD800 && cp <= 0xDBFF && i + 2 * size <= b.size()) {
            const char32_t low = unitAt(b, i + size, size, little);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += size;
            }
        }
        appendCodePoint(out, cp);
    }
    return out;
}

void valueToUtf8(std::string& value) {
    // An all-ASCII value is already valid UTF-8, so the short-circuit skips the UTF-8 check for
    // it.
    if (!engine::text::isAscii(value.data(), value.size()) && !engine::text::isValidUtf8(value)) {
        value = engine::text::fromWindows1252(value);
    }
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        appendCodePoint(out, static_cast<unsigned char>(c));
    }
    return out;
}

void lineBreaksToCrLf(std::string& text) {
    std::size_t i = text.find_first_of("\r\n");
    if (i == std::string::npos) {
        return;
    }
    std::string out(text, 0, i);
    out.reserve(text.size() + 8);
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // A CR followed by LF is one break: 'a\r\n\nb' becomes 'a\r\n\r\nb'.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else {
            out += c;
        }
    }
    text = std::move(out);
}

bool cutCleanly(std::string& value, std::size_t width) {
    if (value.size() <= width) {
        return false;
    }
    std::size_t keep = engine::text::cutLength(value, width);
    // A ";" that the cut leaves standing begins a part the cut would break.
    const std::size_t semicolon = value.rfind(';', keep);
    if (semicolon != std::string::npos && semicolon > 0) {
        keep = semicolon;
    }
    // Trailing blanks and break bytes go too, so a CR cut off from its LF is dropped: 'ab \r\n' at
    // width 4 ends as 'ab'.
    while (keep > 0 && (value[keep - 1] == ' ' || value[keep - 1] == '\t' ||
                        value[keep - 1] == '\r' || value[keep - 1] == '\n')) {
        --keep;
    }
    value.resize(keep);
    return true;
}

}  // namespace ledgerly
