// Field values of the current record: assignment with the width, padding and overflow rules
// of dBASE, and reading as text or number.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/table.h"
#include "engine/text_codec.h"

namespace ledgerly::engine {

namespace {

// Right-aligns `digits` in a field of `width` bytes; asterisks when it does not fit.
void putRightAligned(char* dst, int width, std::string_view digits) {
    // A value wider than the field keeps none of its digits: width 5 and "123456" give "*****".
    if (static_cast<int>(digits.size()) > width) {
        std::memset(dst, '*', static_cast<size_t>(width));
        return;
    }
    // Example: width 6 and "42" give four blanks followed by "42".
    size_t pad = static_cast<size_t>(width) - digits.size();
    std::memset(dst, ' ', pad);
    std::memcpy(dst + pad, digits.data(), digits.size());
}

// Trailing blanks and NULs are dropped, but only leading blanks, so a NUL at the front stays.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    return s;
}

}  // namespace

// Nothing happens for an invalid or out-of-range field or when editable() gives no record. Numeric
// types are right-aligned and reformatted; every other type is left-aligned text.
void Table::assign(Field f, std::string_view value) {
    if (!f.valid() || f.index() >= fieldCount()) {
        return;
    }
    char* r = editable();
    if (r == nullptr) {
        return;
    }
    const FieldInfo& info = layout_.fields()[f.index()];
    char* dst = r + info.offset;
    if (info.type == 'N' || info.type == 'F') {
        // Without decimals, or when the text is not wholly a finite number or is 64 bytes or
        // longer, the trimmed text is stored as it stands. Example with 2 decimals and width 6: "
        // 3.1 " becomes "3.10", stored as "  3.10".
        std::string_view v = trimBlanks(value);
        // With decimals a number is written with exactly that many digits after the point.
        char in[64], out[64];
        if (info.decimals > 0 && !v.empty() && v.size() < sizeof in) {
            std::memcpy(in, v.data(), v.size());
            in[v.size()] = '\0';
            char* end = nullptr;
            double d = std::strtod(in, &end);
            // end must reach the last byte, so "12abc" is kept as written, not stored as 12.00.
            if (end == in + v.size() && std::isfinite(d)) {
                int n = std::snprintf(out, sizeof out, "%.*f", info.decimals, d);
                // A formatted number that does not fit the 64-byte buffer leaves v as the trimmed
                // input.
                if (n > 0 && n < static_cast<int>(sizeof out)) {
                    v = std::string_view(out, static_cast<size_t>(n));
                }
            }
        }
        putRightAligned(dst, info.length, v);
        return;
    }
    // The cut never splits a UTF-8 character: width 3 and "abé" store "ab" and a blank, since é
    // takes two bytes.
    size_t n = text::cutLength(value, static_cast<size_t>(info.length));
    std::memcpy(dst, value.data(), n);
    std::memset(dst + n, ' ', static_cast<size_t>(info.length) - n);
}

// Zeros are appended for the field's decimals unless the field is of type 'C'. Example: 42 with 2
// decimals and width 8 gives "   42.00". The loop bound keeps at least one byte of the buffer
// free.
void Table::assignInt(Field f, int32_t value) {
    if (!f.valid() || f.index() >= fieldCount()) {
        return;
    }
    char* r = editable();
    if (r == nullptr) {
        return;
    }
    const FieldInfo& info = layout_.fields()[f.index()];
    char digits[48];
    int n = std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(value));
    if (info.decimals > 0 && info.type != 'C') {
        digits[n++] = '.';
        for (int i = 0; i < info.decimals && n < static_cast<int>(sizeof digits) - 1; ++i) {
            digits[n++] = '0';
        }
    }
    putRightAligned(r + info.offset, info.length, std::string_view(digits, static_cast<size_t>(n)));
}

// A view into the current record's bytes, including padding; empty when there is no current record
// or the field is not valid.
std::string_view Table::raw(Field f) const {
    if (cur_ == nullptr || !f.valid() || f.index() >= fieldCount()) {
        return {};
    }
    const FieldInfo& info = layout_.fields()[f.index()];
    return {cur_ + info.offset, static_cast<size_t>(info.length)};
}

// Only trailing blanks are removed: first in 64-byte runs, then eight at a time, then single
// blanks or NULs. Leading blanks stay, and the rest goes through toUtf8.
std::string Table::text(Field f) const {
    std::string_view v = raw(f);
    // A wide text field is mostly blank padding: whole runs of blanks first.
    static constexpr char kBlanks[64] = {
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (v.size() >= sizeof kBlanks &&
           std::memcmp(v.data() + v.size() - sizeof kBlanks, kBlanks, sizeof kBlanks) == 0) {
        v.remove_suffix(sizeof kBlanks);
    }
    // All eight bytes are equal, so the comparison holds in either byte order.
    constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
    while (v.size() >= 8) {
        uint64_t tail;
        std::memcpy(&tail, v.data() + v.size() - 8, 8);
        if (tail != kEightBlanks) {
            break;
        }
        v.remove_suffix(8);
    }
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) {
        v.remove_suffix(1);
    }
    return text::toUtf8(v);
}

// The fast path takes an optional '-' and then up to 18 characters that must all be digits; 18
// digits stay below the int64 limit. "-" alone, "+5" or "3.5" fall through to strtod. Unparsable
// text gives 0, and so does a non-finite result.
double Table::number(Field f) const {
    std::string_view v = trimBlanks(raw(f));
    // Plain integers, the common case, without the C library.
    if (!v.empty() && v.size() <= 18) {
        size_t i = (v[0] == '-') ? 1 : 0;
        int64_t n = 0;
        bool digits = i < v.size();
        for (size_t k = i; k < v.size() && digits; ++k) {
            digits = v[k] >= '0' && v[k] <= '9';
            n = n * 10 + (v[k] - '0');
        }
        if (digits) {
            return static_cast<double>(i ? -n : n);
        }
    }
    char buf[64];
    // Text over 63 characters is cut before parsing.
    size_t n = std::min(v.size(), sizeof buf - 1);
    std::memcpy(buf, v.data(), n);
    buf[n] = '\0';
    double d = std::strtod(buf, nullptr);
    return std::isfinite(d) ? d : 0.0;
}

// Truncates toward zero, then clamps to the int32 range: 3.9 gives 3, -3.9 gives -3, and 3e10
// gives 2147483647. The lower bound is written as -2147483647 - 1 because 2147483648 is no int
// literal.
int32_t Table::integer(Field f) const {
    double d = std::trunc(number(f));
    if (d > 2147483647.0) {
        return 2147483647;
    }
    if (d < -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int32_t>(d);
}

// Reads the first four characters of an eight-character date text; 0 when the text is shorter or
// one of them is not a digit. No range is checked: "12345678" gives 1234.
int dateYear(std::string_view d) {
    if (d.size() < 8) {
        return 0;
    }
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        if (d[i] < '0' || d[i] > '9') {
            return 0;
        }
        v = v * 10 + (d[i] - '0');
    }
    return v;
}

// The length check of 8 keeps at and at + 1 inside the text for the offsets 4 and 6 used here.
// "12345678" gives month 56 and day 78.
static int twoDigits(std::string_view d, size_t at) {
    if (d.size() < 8 || d[at] < '0' || d[at] > '9' || d[at + 1] < '0' || d[at + 1] > '9') {
        return 0;
    }
    return (d[at] - '0') * 10 + (d[at + 1] - '0');
}

int dateMonth(std::string_view d) {
    return twoDigits(d, 4);
}
int dateDay(std::string_view d) {
    return twoDigits(d, 6);
}

}  // namespace ledgerly::engine
