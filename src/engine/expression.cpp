// Evaluation of compiled expressions: a walk over the node array that writes text results
// into buffers sized at compile time, so no record costs an allocation.
#include "engine/expression.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/expression_node.h"
#include "engine/text_codec.h"

namespace ledgerly::engine {

namespace {

struct Str {
    const char* p;
    uint32_t n;
};

// An empty result may point nowhere (an expression without scratch space): copy nothing then.
void copyText(char* out, Str s) {
    if (s.n > 0) {
        std::memcpy(out, s.p, s.n);
    }
}

// Fast reading of a number field: blanks, sign, digits, point, digits. Anything else
// (asterisks of an overflow, garbage) reads as the digits before it.
double parseNumber(const char* p, uint32_t n) {
    uint32_t i = 0;
    while (i < n && p[i] == ' ') {
        ++i;
    }
    bool neg = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) {
        neg = p[i] == '-';
        ++i;
    }
    double v = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        v = v * 10 + (p[i] - '0');
        ++i;
    }
    if (i < n && (p[i] == '.' || p[i] == ',')) {
        ++i;
        double scale = 0.1;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            v += (p[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    return neg ? -v : v;
}

// dBASE comparison with EXACT off: <0, 0 or >0; equal when b is a prefix of a.
int compareText(Str a, Str b) {
    uint32_t n = a.n < b.n ? a.n : b.n;
    int c = n == 0 ? 0 : std::memcmp(a.p, b.p, n);
    if (c != 0) {
        return c;
    }
    return b.n > a.n ? -1 : 0;
}

bool contains(Str needle, Str hay) {
    if (needle.n == 0) {
        return true;
    }
    if (needle.n > hay.n) {
        return false;
    }
    const char* end = hay.p + (hay.n - needle.n) + 1;
    for (const char* p = hay.p; p < end;) {
        const void* hit = std::memchr(p, needle.p[0], static_cast<size_t>(end - p));
        if (hit == nullptr) {
            return false;
        }
        p = static_cast<const char*>(hit);
        if (std::memcmp(p, needle.p, needle.n) == 0) {
            return true;
        }
        ++p;
    }
    return false;
}

// Length of p[0, n) without its trailing blanks, eight bytes at a time: a long text field is
// mostly padding.
uint32_t withoutTrailingBlanks(const char* p, uint32_t n) {
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p + n - 8, 8);
        if (w != kBlanks) {
            break;
        }
        n -= 8;
    }
    while (n > 0 && p[n - 1] == ' ') {
        --n;
    }
    return n;
}

constexpr char foldAscii(char b) {
    return (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : b;
}

// Per byte of w: 0x80 where the byte is zero, else 0 (exact, unlike the shorter test whose
// borrow may flag the bytes above a zero).
uint64_t zeroBytes(uint64_t w) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((w & kLow7) + kLow7) | w | kLow7);
}

// Whether the ASCII needle occurs in UPPER(hay): an ASCII byte upper-cases on its own whatever
// surrounds it, and every byte of a non-ASCII character stays at or above 0x80 once
// upper-cased, so it never equals a byte of the needle. Starts are sought eight at a time by
// the needle's first two bytes (a letter matches either case: the two differ in bit 0x20).
bool containsUpperAscii(Str needle, Str hay) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    if (needle.n == 0) {
        return true;
    }
    if (needle.n > hay.n) {
        return false;
    }
    auto broadcast = [](char c) { return 0x0101010101010101ull * static_cast<unsigned char>(c); };
    auto caseMask = [](char c) { return c >= 'A' && c <= 'Z' ? 0xDFDFDFDFDFDFDFDFull : ~0ull; };
    // A one-byte needle checks its byte twice.
    const char second = needle.n > 1 ? needle.p[1] : needle.p[0];
    const uint32_t shift = needle.n > 1 ? 1 : 0;
    const uint64_t mask0 = caseMask(needle.p[0]), want0 = broadcast(needle.p[0]);
    const uint64_t mask1 = caseMask(second), want1 = broadcast(second);
    auto matchesAt = [&](uint32_t at) {
        for (uint32_t k = 0; k < needle.n; ++k) {
            if (foldAscii(hay.p[at + k]) != needle.p[k]) {
                return false;
            }
        }
        return true;
    };
    const uint32_t starts = hay.n - needle.n + 1;  // starts p in [0, starts)
    uint32_t p = 0;
    for (; p + 8 <= starts; p += 8) {
        uint64_t w0, w1;
        std::memcpy(&w0, hay.p + p, 8);
        std::memcpy(&w1, hay.p + p + shift, 8);
        uint64_t hits = zeroBytes(((w0 & mask0) ^ want0) | ((w1 & mask1) ^ want1));
        while (hits != 0) {
            if (matchesAt(p + static_cast<uint32_t>(__builtin_ctzll(hits)) / 8)) {
                return true;
            }
            hits &= hits - 1;
        }
    }
    for (; p < starts; ++p) {
        if (matchesAt(p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class Evaluator {
public:
    Evaluator(const Expression& e, const std::vector<Expression::Node>& nodes, char* scratch,
              const char* record, uint32_t recno)
        : nodes_(nodes), scratch_(scratch), rec_(record), recno_(recno) {
        (void)e;
    }

    Str text(int i) {
        const Expression::Node& n = nodes_[static_cast<size_t>(i)];
        char* out = scratch_ + n.scratch;
        switch (n.op) {
            case Op::Field:
                return field(n, out);
            case Op::TextLit:
                return {n.text.data(), static_cast<uint32_t>(n.text.size())};
            case Op::Concat: {
                Str a = text(n.a);
                copyText(out, a);
                Str b = text(n.b);
                copyText(out + a.n, b);
                return {out, a.n + b.n};
            }
            case Op::Upper: {
                Str a = text(n.a);
                text::upper(a.p, out, a.n);
                return {out, a.n};
            }
            case Op::Trim:
            case Op::Ltrim:
            case Op::Alltrim: {
                Str a = text(n.a);
                if (n.op != Op::Ltrim) {
                    while (a.n > 0 && a.p[a.n - 1] == ' ') {
                        --a.n;
                    }
                }
                if (n.op != Op::Trim) {
                    while (a.n > 0 && a.p[0] == ' ') {
                        ++a.p;
                        --a.n;
                    }
                }
                return a;
            }
            case Op::Substr: {
                // Start and length count characters.
                Str a = text(n.a);
                double start = number(n.b);
                double len = n.c >= 0 ? number(n.c) : static_cast<double>(a.n);
                if (!(start >= 1) || start > a.n || !(len > 0)) {
                    return {out, 0};
                }
                std::string_view v(a.p, a.n);
                size_t s = 0;
                for (double k = 1; k < start && s < v.size(); ++k) {
                    s += text::charLength(v, s);
                }
                size_t e = s;
                for (double k = 0; k < len && e < v.size(); ++k) {
                    e += text::charLength(v, e);
                }
                return {a.p + s, static_cast<uint32_t>(e - s)};
            }
            case Op::Dtos: {
                Str a = text(n.a);
                uint32_t k = a.n < 8 ? a.n : 8;
                copyText(out, {a.p, k});
                std::memset(out + k, ' ', 8 - k);
                return {out, 8};
            }
            case Op::Dtoc: {
                Str a = text(n.a);
                if (a.n < 8 || a.p[0] == ' ') {
                    std::memcpy(out, "  /  /  ", 8);
                } else {
                    const char* d = a.p;
                    char buf[8] = {d[4], d[5], '/', d[6], d[7], '/', d[2], d[3]};
                    std::memcpy(out, buf, 8);
                }
                return {out, 8};
            }
            case Op::Str: {
                double v = number(n.a);
                char buf[64];
                int k = std::snprintf(buf, sizeof buf, "%*.*f", static_cast<int>(n.maxLen),
                                      static_cast<int>(n.number), v);
                if (k < 0 || static_cast<uint32_t>(k) > n.maxLen) {
                    std::memset(out, '*', n.maxLen);
                } else {
                    std::memcpy(out, buf, static_cast<size_t>(k));
                }
                return {out, n.maxLen};
            }
            default:
                return {out, 0};
        }
    }

    double number(int i) {
        const Expression::Node& n = nodes_[static_cast<size_t>(i)];
        switch (n.op) {
            case Op::Field:
                return parseNumber(rec_ + n.offset, n.maxLen);
            case Op::NumLit:
                return n.number;
            case Op::Add:
                return number(n.a) + number(n.b);
            case Op::Sub:
                return number(n.a) - number(n.b);
            case Op::Mul:
                return number(n.a) * number(n.b);
            case Op::Div: {
                double d = number(n.b);
                return d == 0 ? 0 : number(n.a) / d;
            }
            case Op::Neg:
                return -number(n.a);
            case Op::Val: {
                Str a = text(n.a);
                return parseNumber(a.p, a.n);
            }
            case Op::Recno:
                return recno_;
            default:
                return 0;
        }
    }

    bool logical(int i) {
        const Expression::Node& n = nodes_[static_cast<size_t>(i)];
        switch (n.op) {
            case Op::Field: {
                char c = rec_[n.offset];
                return c == 'T' || c == 't' || c == 'Y' || c == 'y';
            }
            case Op::BoolLit:
                return n.number != 0;
            case Op::Deleted:
                return rec_[0] == '*';
            case Op::Not:
                return !logical(n.a);
            case Op::And:
                return logical(n.a) && logical(n.b);
            case Op::Or:
                return logical(n.a) || logical(n.b);
            case Op::Contains:
                return containsIn(text(n.a), n.b);
            default:
                break;
        }
        // Comparisons
        const Expression::Node& left = nodes_[static_cast<size_t>(n.a)];
        int c;
        if (left.type == Expression::Type::Number) {
            double a = number(n.a), b = number(n.b);
            c = a < b ? -1 : (a > b ? 1 : 0);
        } else if (left.type == Expression::Type::Logical) {
            c = static_cast<int>(logical(n.a)) - static_cast<int>(logical(n.b));
        } else {
            // The left result must survive the right's evaluation: buffers are per node, so
            // it does.
            Str a = text(n.a);
            Str b = text(n.b);
            c = compareText(a, b);
        }
        switch (n.op) {
            case Op::Eq:
                return c == 0;
            case Op::Ne:
                return c != 0;
            case Op::Lt:
                return c < 0;
            case Op::Gt:
                return c > 0;
            case Op::Le:
                return c <= 0;
            case Op::Ge:
                return c >= 0;
            default:
                return false;
        }
    }

private:
    // needle $ the text of node i. A text field, or UPPER of one, is searched where it lies:
    // only as far as needle can reach past its last non-blank, and without upper-casing it
    // when needle is ASCII. The answer is the one the plain evaluation gives.
    bool containsIn(Str needle, int i) {
        const Expression::Node& n = nodes_[static_cast<size_t>(i)];
        const bool upper = n.op == Op::Upper;
        const Expression::Node& f = upper ? nodes_[static_cast<size_t>(n.a)] : n;
        if (f.op != Op::Field || f.type != Expression::Type::Text) {
            return contains(needle, text(i));
        }
        const char* p = rec_ + f.offset;
        const uint32_t used = withoutTrailingBlanks(p, f.maxLen);
        // A match starting in the padding is blanks only, and then one starts at `used` too.
        const uint32_t reach = used + std::min(needle.n, f.maxLen - used);
        // A field of Windows-1252 bytes is decoded first, which may shift and cut it.
        if (!text::isAscii(p, used) && !text::isValidUtf8(std::string_view(p, used))) {
            return contains(needle, text(i));
        }
        if (!upper) {
            return contains(needle, {p, reach});
        }
        if (text::isAscii(needle.p, needle.n)) {
            return containsUpperAscii(needle, {p, reach});
        }
        char* out = scratch_ + n.scratch;
        text::upper(p, out, reach);
        return contains(needle, {out, reach});
    }

    // A text field as UTF-8. A value of Windows-1252 bytes is decoded into the node's buffer,
    // cut to the field's width at a character boundary and padded with blanks, so its length
    // stays the width and values of either encoding compare and sort as the same text.
    Str field(const Expression::Node& n, char* out) {
        const char* p = rec_ + n.offset;
        if (n.type != Expression::Type::Text || text::isAscii(p, n.maxLen) ||
            text::isValidUtf8(std::string_view(p, n.maxLen))) {
            return {p, n.maxLen};
        }
        size_t k = text::fromWindows1252(p, n.maxLen, out, n.maxLen);
        std::memset(out + k, ' ', n.maxLen - k);
        return {out, n.maxLen};
    }

    const std::vector<Expression::Node>& nodes_;
    char* scratch_;
    const char* rec_;
    uint32_t recno_;
};

Expression::~Expression() = default;

Expression::Type Expression::type() const {
    return nodes_[static_cast<size_t>(root_)].type;
}

std::string_view Expression::text(const char* record, uint32_t recno) const {
    if (type() != Type::Text && type() != Type::Date) {
        return {};
    }
    Evaluator ev(*this, nodes_, scratch_.data(), record, recno);
    Str s = ev.text(root_);
    return {s.p, s.n};
}

double Expression::number(const char* record, uint32_t recno) const {
    if (type() != Type::Number) {
        return 0;
    }
    Evaluator ev(*this, nodes_, scratch_.data(), record, recno);
    return ev.number(root_);
}

bool Expression::logical(const char* record, uint32_t recno) const {
    if (type() != Type::Logical) {
        return false;
    }
    Evaluator ev(*this, nodes_, scratch_.data(), record, recno);
    return ev.logical(root_);
}

uint32_t Expression::keyLength() const {
    switch (type()) {
        case Type::Number:
            return 8;
        case Type::Logical:
            return 1;
        default:
            return nodes_[static_cast<size_t>(root_)].maxLen;
    }
}

namespace {
void encodeNumber(double v, char* out) {
    if (v == 0) {
        v = 0;  // one zero for +0 and -0
    }
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    bits = (bits & (1ull << 63)) ? ~bits : (bits | (1ull << 63));
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
}
}  // namespace

void Expression::key(const char* record, char* out, uint32_t recno) const {
    Evaluator ev(*this, nodes_, scratch_.data(), record, recno);
    switch (type()) {
        case Type::Number:
            encodeNumber(ev.number(root_), out);
            return;
        case Type::Logical:
            out[0] = ev.logical(root_) ? '1' : '0';
            return;
        default: {
            Str s = ev.text(root_);
            uint32_t len = keyLength();
            copyText(out, s);
            if (len > s.n) {
                std::memset(out + s.n, ' ', len - s.n);
            }
            return;
        }
    }
}

bool Expression::constantKey(std::string_view text, double number, bool isText, char* out,
                             uint32_t* prefixLength) const {
    if (type() == Type::Number) {
        if (isText) {
            return false;
        }
        encodeNumber(number, out);
        *prefixLength = 8;
        return true;
    }
    if ((type() != Type::Text && type() != Type::Date) || !isText ||
        !nodes_[static_cast<size_t>(root_)].fixed) {
        return false;
    }
    uint32_t len = keyLength();
    if (text.size() > len) {
        return false;
    }
    std::memcpy(out, text.data(), text.size());
    std::memset(out + text.size(), ' ', len - text.size());
    *prefixLength = static_cast<uint32_t>(text.size());
    return true;
}

std::vector<int> Expression::andTerms() const {
    std::vector<int> terms;
    // Depth-first, right operand first.
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const Node& n = nodes_[static_cast<size_t>(i)];
        if (n.op == Op::And) {
            stack.push_back(n.a);
            stack.push_back(n.b);
        } else {
            terms.push_back(i);
        }
    }
    return terms;
}

std::string Expression::normalisedSpan(int node) const {
    const Node& x = nodes_[static_cast<size_t>(node)];
    return normalise(std::string_view(source_).substr(static_cast<size_t>(x.begin),
                                                      static_cast<size_t>(x.end - x.begin)));
}

bool Expression::equalityKey(std::string_view tagExpression, const Expression& tag,
                             std::string* key, uint32_t* prefixLength) const {
    std::string want = normalise(tagExpression);
    for (int term : andTerms()) {
        const Node& n = nodes_[static_cast<size_t>(term)];
        if (n.op != Op::Eq) {
            continue;
        }
        const Node& l = nodes_[static_cast<size_t>(n.a)];
        const Node& r = nodes_[static_cast<size_t>(n.b)];
        auto isConst = [](const Node& x) { return x.op == Op::NumLit || x.op == Op::TextLit; };
        const Node* value = nullptr;
        if (isConst(r) && normalisedSpan(n.a) == want) {
            value = &r;
        } else if (l.op == Op::NumLit && r.type == Type::Number && normalisedSpan(n.b) == want) {
            value = &l;  // numbers compare the same both ways round
        }
        if (value == nullptr) {
            continue;
        }
        key->assign(tag.keyLength(), ' ');
        if (tag.constantKey(value->text, value->number, value->op == Op::TextLit, key->data(),
                            prefixLength)) {
            return true;
        }
    }
    return false;
}

bool Expression::keyParts(std::vector<KeyPart>* out) const {
    out->clear();
    const Node& root = nodes_[static_cast<size_t>(root_)];
    if (root.op == Op::Field && root.type == Type::Number) {
        out->push_back({root.offset, 0, root.maxLen, root.fieldType});
        return true;
    }
    // A + chain of text and date fields: each keeps its stored bytes in the key.
    uint32_t at = 0;
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        const Node& n = nodes_[static_cast<size_t>(stack.back())];
        stack.pop_back();
        if (n.op == Op::Concat) {
            stack.push_back(n.b);
            stack.push_back(n.a);
        } else if (n.op == Op::Field && (n.type == Type::Text || n.type == Type::Date)) {
            out->push_back({n.offset, at, n.maxLen, n.fieldType});
            at += n.maxLen;
        } else {
            out->clear();
            return false;
        }
    }
    return at == keyLength();
}

double Expression::numberOfKey(const char* key) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | static_cast<unsigned char>(key[i]);
    }
    bits = (bits & (1ull << 63)) ? (bits & ~(1ull << 63)) : ~bits;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void Expression::fieldsRead(std::vector<std::pair<uint32_t, uint32_t>>* out) const {
    out->clear();
    for (const Node& n : nodes_) {
        if (n.op == Op::Field) {
            out->emplace_back(n.offset, n.maxLen);
        }
    }
}

}  // namespace ledgerly::engine
