/*
 * Validates UTF-8 and converts between UTF-8 and Windows-1252 in both directions, finds byte cuts
 * that do not split characters, and upper-cases text in place. sequenceLength is the one validator
 * that charLength, isValidUtf8, cutLength and toWindows1252 share. The kCp1252High table serves
 * windows1252 forward and toWindows1252 in reverse. No mutable state is kept.
 */
#include "engine/text_codec.h"

#include <cstdint>
#include <cstring>

namespace ledgerly::engine::text {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view s, size_t i) {
    // Lead bytes 0x80 to 0xC1 and above 0xF4 are rejected at once; the other limits are checked
    // after decoding.
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        return 1;
    }
    size_t n;
    uint32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of s is invalid.
    if (i + n > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, values above 0x10FFFF and surrogates; two-byte
    // overlongs were already excluded by the 0xC2 lead. Example: E0 80 80 decodes to 0, below
    // 0x800, so it gives 0.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

// Windows-1252 at 0x80 to 0x9F; 0xA0 to 0xFF equal Latin-1. The undefined bytes keep their C1
// code points.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes. Its callers pass windows1252 values, which come from a byte or a
// char16_t table entry and never exceed 0xFFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Capital of a two-byte code point (U+0080..U+07FF) with a two-byte capital, or cp itself.
uint32_t upperTwoByte(uint32_t cp) {
    if (cp == 0xB5) {
        return 0x39C;  // micro sign -> capital mu
    }
    // Lower letters 0xE0 to 0xFE, except 0xF7, shift down by 0x20: 0xE9 gives 0xC9.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) {
        return cp - 0x20;
    }
    if (cp == 0xFF) {
        return 0x178;
    }
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x131) {
            return cp;  // dotless i: its capital is the ASCII I, one byte shorter
        }
        // In these ranges the capital is even and the small letter odd: 0x101 gives 0x100. In the
        // next ranges the parity is reversed: 0x13A gives 0x139.
        if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) {
            return (cp & 1) ? cp - 1 : cp;
        }
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
            return (cp & 1) ? cp : cp - 1;
        }
        return cp;  // dotless i, kra, long s and the like keep their form
    }
    // Greek
    if (cp >= 0x3B1 && cp <= 0x3CB && cp != 0x3C2) {
        return cp - 0x20;
    }
    if (cp == 0x3C2) {
        return 0x3A3;  // final sigma
    }
    switch (cp) {
        case 0x3AC:
            return 0x386;
        case 0x3AD:
            return 0x388;
        case 0x3AE:
            return 0x389;
        case 0x3AF:
            return 0x38A;
        case 0x3CC:
            return 0x38C;
        case 0x3CD:
            return 0x38E;
        case 0x3CE:
            return 0x38F;
        default:
            break;
    }
    // Cyrillic
    if (cp >= 0x430 && cp <= 0x44F) {
        return cp - 0x20;
    }
    if (cp >= 0x450 && cp <= 0x45F) {
        return cp - 0x50;
    }
    if (cp >= 0x460 && cp <= 0x4FF) {
        bool inPairs = (cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0);
        if (inPairs) {
            return (cp & 1) ? cp - 1 : cp;
        }
        if (cp >= 0x4C1 && cp <= 0x4CE) {
            return (cp & 1) ? cp : cp - 1;
        }
        if (cp == 0x4CF) {
            return 0x4C0;
        }
    }
    return cp;
}

}  // namespace

// Tests eight bytes per step with a high-bit mask; memcpy avoids any alignment need. The tail is
// tested byte by byte. An empty range is ASCII.
bool isAscii(const char* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & 0x8080808080808080ull) != 0) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if ((static_cast<unsigned char>(p[i]) & 0x80) != 0) {
            return false;
        }
    }
    return true;
}

// Never 0, so loops that step by it always advance.
size_t charLength(std::string_view s, size_t i) {
    size_t n = sequenceLength(s, i);
    return n == 0 ? 1 : n;
}

// Only 0x80 to 0x9F go through the table; every other byte is its own code point.
char32_t windows1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b;
}

// Runs of eight ASCII bytes are skipped in one step; other positions need a whole valid sequence.
// The empty string is valid.
bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (i + 8 <= s.size()) {
            uint64_t w;  // eight ASCII bytes at a time
            std::memcpy(&w, s.data() + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        size_t n = sequenceLength(s, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

// Example: "aé" (bytes 61 C3 A9) with maxBytes 2 gives 1, because é would end past the limit.
size_t cutLength(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) {
        return s.size();
    }
    size_t i = 0;
    while (i < maxBytes) {
        size_t n = sequenceLength(s, i);
        if (n == 0) {
            n = 1;
        }
        if (i + n > maxBytes) {
            break;
        }
        i += n;
    }
    return i;
}

// Reserves 1.5 times the input; each byte becomes one to three output bytes.
std::string fromWindows1252(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (char ch : s) {
        appendUtf8(out, windows1252(static_cast<unsigned char>(ch)));
    }
    return out;
}

// Stops at the first character that would pass cap, so the result is at most cap and never splits
// a character. No terminator is written.
size_t fromWindows1252(const char* src, size_t n, char* dst, size_t cap) {
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = windows1252(static_cast<unsigned char>(src[i]));
        size_t len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
        if (k + len > cap) {
            break;
        }
        if (len == 1) {
            dst[k] = static_cast<char>(cp);
        } else if (len == 2) {
            dst[k] = static_cast<char>(0xC0 | (cp >> 6));
            dst[k + 1] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            dst[k] = static_cast<char>(0xE0 | (cp >> 12));
            dst[k + 1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            dst[k + 2] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        k += len;
    }
    return k;
}

// The lead byte keeps 0xFF >> (n + 1) of its bits: 0x1F for two bytes, 0x0F for three. ASCII and
// 0xA0 to 0xFF map to themselves; other code points are searched in the 32-entry table, and the
// matching index plus 0x80 is the byte.
bool toWindows1252(std::string_view s, std::string* out) {
    out->clear();
    out->reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceLength(s, i);
        if (n == 0) {
            return false;
        }
        uint32_t cp = static_cast<unsigned char>(s[i]);
        if (n > 1) {
            cp &= 0xFFu >> (n + 1);
            for (size_t k = 1; k < n; ++k) {
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
            }
        }
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            *out += static_cast<char>(cp);
            continue;
        }
        int found = -1;
        for (int b = 0; b < 32; ++b) {
            if (kCp1252High[b] == cp) {
                found = b;
                break;
            }
        }
        if (found < 0) {
            return false;
        }
        *out += static_cast<char>(0x80 + found);
    }
    return true;
}

// Valid input is copied unchanged, so ASCII and UTF-8 text never go through the code page.
std::string toUtf8(std::string_view s) {
    if (isValidUtf8(s)) {
        return std::string(s);
    }
    return fromWindows1252(s);
}

// Only ASCII and two-byte sequences with a valid lead and continuation change; everything else is
// copied byte by byte. upperTwoByte keeps results between 0x80 and 0x7FF, so each character keeps
// its length. Both source bytes are read before dst is written, so dst may equal src.
void upper(const char* src, char* dst, size_t len) {
    size_t i = 0;
    while (i < len) {
        auto b = static_cast<unsigned char>(src[i]);
        if (b < 0x80) {
            dst[i] = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : static_cast<char>(b);
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF && i + 1 < len &&
            (static_cast<unsigned char>(src[i + 1]) & 0xC0) == 0x80) {
            uint32_t cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(src[i + 1]) & 0x3Fu);
            uint32_t up = upperTwoByte(cp);
            dst[i] = static_cast<char>(0xC0 | (up >> 6));
            dst[i + 1] = static_cast<char>(0x80 | (up & 0x3F));
            i += 2;
            continue;
        }
        dst[i] = src[i];
        ++i;
    }
}

}  // namespace ledgerly::engine::text
