/*
 * Parses vCard text into cards and supplies the escaping and folding a writer needs. rawLine
 * splits the bytes into counted physical lines. readLine joins folds, quoted-printable soft breaks
 * and 2.1 BASE64 runs into one logical line, rewinding pos_ and lineNo_ when it reads a line that
 * belongs to the next property. next turns each logical line into a VCardProperty with parseLine,
 * whose value decodeValue converts, and collects the properties between BEGIN and END. A BEGIN
 * that interrupts an open card waits in pending_ for the next readLine.
 */
#include "store/vcard.h"

#include <algorithm>

#include "engine/text_codec.h"

namespace ledgerly {

namespace {

char upperAsciiChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upperAsciiChar);
    return out;
}

// Compares s, upper-cased byte by byte in ASCII only, with an already upper-case word; the lengths
// must match.
bool equalsUpper(std::string_view s, std::string_view upper) {
    if (s.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (upperAsciiChar(s[i]) != upper[i]) {
            return false;
        }
    }
    return true;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The part of a content line before its value, where the parameters are; the whole line when
// it has no ":" outside quotes.
std::string_view headOf(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool headHolds(std::string_view head, std::string_view upperWord) {
    return upperAscii(head).find(upperWord) != std::string::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = upperAsciiChar(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string decodeQuotedPrintable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An '=' is decoded only when two hex digits follow it, so '=3D' becomes '='; any other
        // '=' is copied as it stands.
        if (s[i] == '=' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Returns the first parameter named upperName, compared exactly because parseLine upper-cases
// names; the pointer is into p.params, and null when there is none.
const std::string* paramValue(const VCardProperty& p, std::string_view upperName) {
    for (const auto& [name, value] : p.params) {
        if (name == upperName) {
            return &value;
        }
    }
    return nullptr;
}

// The value's bytes as UTF-8, by its encoding and charset.
std::string decodeValue(const VCardProperty& p, std::string_view raw) {
    // Without quoted-printable, the raw bytes are kept as UTF-8 or read as Windows-1252. Decoded
    // bytes with a Latin-1 or Windows-1252 charset are read as Windows-1252; any other charset, or
    // none, is treated like raw bytes.
    const std::string* encoding = paramValue(p, "ENCODING");
    if (encoding == nullptr || !equalsUpper(*encoding, "QUOTED-PRINTABLE")) {
        return engine::text::toUtf8(raw);
    }
    const std::string bytes = decodeQuotedPrintable(raw);
    const std::string* charset = paramValue(p, "CHARSET");
    if (charset != nullptr) {
        const std::string cs = upperAscii(*charset);
        if (cs == "ISO-8859-1" || cs == "WINDOWS-1252" || cs == "CP1252" || cs == "LATIN1") {
            return engine::text::fromWindows1252(bytes);
        }
    }
    return engine::text::toUtf8(bytes);
}

// Splits "group.NAME;P1=a;P2:value" into p; false when the line has no ":".
bool parseLine(std::string_view line, VCardProperty& p) {
    const std::string_view head = headOf(line);
    if (head.size() == line.size()) {
        return false;
    }
    const std::string_view raw = line.substr(head.size() + 1);
    std::size_t i = 0;
    while (i < head.size() && head[i] != ';') {
        ++i;
    }
    // 'item1.tel;TYPE="home,voice":+1 555' gives group ITEM1, name TEL and one parameter (TYPE,
    // home,voice); the quotes are removed, and the ',' inside them does not split the value.
    std::string_view name = trimBlanks(head.substr(0, i));
    const std::size_t dot = name.find('.');
    p.group.clear();
    if (dot != std::string_view::npos) {
        p.group = upperAscii(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    p.name = upperAscii(name);
    p.params.clear();
    while (i < head.size()) {
        ++i;  // the ";"
        const std::size_t start = i;
        bool quoted = false;
        while (i < head.size() && (quoted || head[i] != ';')) {
            quoted = head[i] == '"' ? !quoted : quoted;
            ++i;
        }
        const std::string_view param = trimBlanks(head.substr(start, i - start));
        if (param.empty()) {
            continue;
        }
        const std::size_t eq = param.find('=');
        if (eq == std::string_view::npos) {
            // 2.1 names a type or an encoding alone.
            const std::string word = upperAscii(param);
            const bool encoding =
                word == "QUOTED-PRINTABLE" || word == "BASE64" || word == "8BIT" || word == "7BIT";
            // A bare word keeps its spelling as the value: 'TEL;home' gives (TYPE, home).
            p.params.emplace_back(encoding ? "ENCODING" : "TYPE", std::string(param));
            continue;
        }
        std::string value(trimBlanks(param.substr(eq + 1)));
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        p.params.emplace_back(upperAscii(trimBlanks(param.substr(0, eq))), std::move(value));
    }
    p.value = decodeValue(p, raw);
    return true;
}

}  // namespace

// Checks every TYPE parameter and each trimmed, comma-separated item in it, comparing both sides
// upper-cased: 'home' matches TYPE="work,HOME" and a 2.1 bare 'Home'.
bool VCardProperty::hasType(std::string_view type) const {
    const std::string wanted = upperAscii(type);
    for (const auto& [name, value] : params) {
        if (name != "TYPE") {
            continue;
        }
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (equalsUpper(trimBlanks(rest.substr(0, comma)), wanted)) {
                return true;
            }
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    return false;
}

VCardReader::VCardReader(std::string_view bytes) : bytes_(bytes) {
    // pos_ starts past the mark, so position() counts its three bytes as read.
    if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") {
        pos_ = 3;
    }
}

bool VCardReader::rawLine(std::string_view& line) {
    if (pos_ >= bytes_.size()) {
        return false;
    }
    // A last line with no LF is still returned, and a trailing CR is stripped, so CR LF and a lone
    // LF both end lines; lineNo_ counts from 1.
    std::size_t end = bytes_.find('\n', pos_);
    const std::size_t next = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (end == std::string_view::npos) {
        end = bytes_.size();
    }
    line = bytes_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    pos_ = next;
    ++lineNo_;
    return true;
}

bool VCardReader::readLine(std::string& line, std::size_t& lineNo) {
    if (hasPending_) {
        hasPending_ = false;
        line = std::move(pending_);
        lineNo = pendingLine_;
        return true;
    }
    std::string_view raw;
    do {
        if (!rawLine(raw)) {
            return false;
        }
    } while (raw.empty());
    lineNo = lineNo_;
    line.assign(raw);
    const std::string_view head = headOf(line);
    // Both flags are set only when the first line has a ':' and its head names that encoding.
    const bool quotedPrintable = head.size() < line.size() && headHolds(head, "QUOTED-PRINTABLE");
    const bool base64 = head.size() < line.size() && headHolds(head, "BASE64");
    for (;;) {
        // pos_ and lineNo_ are saved before each look-ahead, so a line that continues nothing is
        // put back for the next call.
        const std::size_t save = pos_;
        const std::size_t saveNo = lineNo_;
        // At a soft break the '=' is removed and the next physical line is appended whole, with
        // any leading blank kept.
        if (quotedPrintable && !line.empty() && line.back() == '=') {
            if (!rawLine(raw)) {
                break;
            }
            line.pop_back();  // a soft line break
            line.append(raw);
            continue;
        }
        if (!rawLine(raw)) {
            break;
        }
        // At a fold the one leading blank or TAB is dropped and the rest is appended.
        if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
            line.append(raw.substr(1));
        } else if (base64 && !raw.empty() && raw.find(':') == std::string_view::npos) {
            line.append(raw);  // 2.1 writes BASE64 on unindented lines up to an empty one
        } else {
            pos_ = save;
            lineNo_ = saveNo;
            break;
        }
    }
    return true;
}

bool VCardReader::next(VCard& card) {
    card = VCard{};
    std::string line;
    std::size_t lineNo = 0;
    VCardProperty p;
    bool inCard = false;
    bool agentPending = false;
    while (readLine(line, lineNo)) {
        if (!parseLine(line, p)) {
            continue;
        }
        const bool begin = p.name == "BEGIN" && equalsUpper(trimBlanks(p.value), "VCARD");
        const bool end = p.name == "END" && equalsUpper(trimBlanks(p.value), "VCARD");
        if (!inCard) {
            if (begin) {
                inCard = true;
                card.line = lineNo;
            }
            continue;
        }
        if (begin && agentPending) {
            // A 2.1 AGENT holds a card of its own: passed over up to its END.
            int depth = 1;
            // depth counts the BEGIN:VCARD and END:VCARD lines of nested cards, so an agent inside
            // an agent is skipped as well; at the end of the file the loop just stops.
            while (depth > 0 && readLine(line, lineNo)) {
                if (parseLine(line, p) && equalsUpper(trimBlanks(p.value), "VCARD")) {
                    depth += p.name == "BEGIN" ? 1 : p.name == "END" ? -1 : 0;
                }
            }
            agentPending = false;
            continue;
        }
        // A BEGIN inside an open card returns that card with ended false and keeps the BEGIN line
        // in pending_, so the next call starts the new card from it.
        if (begin) {
            pending_ = std::move(line);
            pendingLine_ = lineNo;
            hasPending_ = true;
            return true;
        }
        if (end) {
            card.ended = true;
            return true;
        }
        // Only an AGENT with an empty value announces a nested card, and only for the very next
        // property line; any other line clears the flag.
        agentPending = p.name == "AGENT" && trimBlanks(p.value).empty();
        if (p.name == "VERSION") {
            card.version = std::string(trimBlanks(p.value));
        } else {
            card.properties.push_back(p);
        }
    }
    // At the end of the file this gives true for a card that was begun but never closed, and false
    // when no BEGIN:VCARD was found.
    return inCard;
}

namespace vcard {

std::string unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash before any other character is kept, and that character is then read on its
        // own; a backslash as the last byte also stays.
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[i + 1];
            if (n == 'n' || n == 'N') {
                out += "\r\n";
                ++i;
                continue;
            }
            if (n == '\\' || n == ',' || n == ';' || n == ':') {
                out += n;
                ++i;
                continue;
            }
            out += c;
        } else if (c == '\r' || c == '\n') {
            // A raw line break (a decoded quoted-printable value) is stored as CR LF.
            out += "\r\n";
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> components(std::string_view value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop runs to i == size, so the last component is always pushed, and a separator at the
    // end yields an empty one: 'Doe;John\;Jr;;' gives 'Doe', 'John;Jr', '' and ''.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == ';') {
            parts.push_back(unescape(value.substr(start, i - start)));
            start = i + 1;
        } else if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;  // the escaped character is no separator
        }
    }
    return parts;
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ',':
                out += "\\,";
                break;
            case ';':
                out += "\\;";
                break;
            case '\r':
                out += "\\n";
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void appendLine(std::string& out, std::string_view name, std::string_view value) {
    constexpr std::size_t kMaxOctets = 75;
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(":").append(value);
    std::string_view rest = line;
    std::size_t room = kMaxOctets;
    // Each piece takes up to room octets: 75 on the first line and 74 after, since the fold's
    // blank counts. So 100 ASCII octets become 75, then a blank and 25.
    while (rest.size() > room) {
        std::size_t cut = room;
        // The cut moves back past UTF-8 continuation bytes (10xxxxxx) to land before a lead byte,
        // so a piece can fall a few octets short of room.
        while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.append(rest.substr(0, cut)).append("\r\n ");
        rest.remove_prefix(cut);
        room = kMaxOctets - 1;  // the blank that begins the continued line counts
    }
    out.append(rest).append("\r\n");
}

}  // namespace vcard

}  // namespace ledgerly
