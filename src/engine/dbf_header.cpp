/*
 * Turns the raw header bytes of a dBASE table into a Header and back, and checks a field list for
 * a new table. decode validates the version byte and the header length against the bytes given and
 * the file size, then walks the 32-byte field descriptors. It assigns each field an offset after
 * the record's one-byte deletion flag. encode writes the prefix, one descriptor per field and the
 * terminator. checkFields applies the stricter naming, type and length rules a new table must
 * meet.
 */
#include "engine/dbf_header.h"

#include <cctype>
#include <cstring>

#include "engine/coding.h"

namespace ledgerly::engine::dbf {

namespace {

constexpr auto& le16 = coding::getLe16;
constexpr auto& le32 = coding::getLe32;
constexpr auto& put16 = coding::putLe16;
constexpr auto& put32 = coding::putLe32;

bool validNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

uint32_t headerLengthOf(const char* prefix) {
    return le16(prefix + 8);
}

Status decode(const char* data, size_t len, off_t fileSize, Header* out) {
    // At least the 32-byte prefix and the terminator byte must be present before anything is read.
    if (len < kPrefixSize + 1) {
        return Status::corrupt("table header is truncated");
    }
    Header h;
    h.version = static_cast<uint8_t>(data[0]);
    // dBASE III/IV/5, FoxBase and FoxPro tables share this layout; the low bits name the
    // dialect, bit 7 a memo file (whose pointers read as text).
    uint8_t dialect = h.version & 0x07;
    // Example: 0x03, and 0x83 with a memo file, pass on their low bits; 0x30 and 0x31 are named
    // outright; 0x02 is refused.
    if (dialect != 0x03 && h.version != 0x30 && h.version != 0x31) {
        return Status::corrupt("not a dBASE table (version byte " + std::to_string(h.version) +
                               ")");
    }
    h.year = 1900 + static_cast<unsigned char>(data[1]);
    h.month = static_cast<unsigned char>(data[2]);
    h.day = static_cast<unsigned char>(data[3]);
    h.recordCount = le32(data + 4);
    h.headerLength = le16(data + 8);
    h.recordLength = le16(data + 10);
    // The header length must hold the prefix and terminator and lie within both the bytes given
    // and the file, so the descriptor loop never reads past data.
    if (h.headerLength < kPrefixSize + 1 || h.headerLength > len ||
        static_cast<off_t>(h.headerLength) > fileSize) {
        return Status::corrupt("table header length " + std::to_string(h.headerLength) +
                               " does not fit the file");
    }
    // Offset 1 skips the deletion-flag byte that starts every record.
    uint32_t offset = 1;
    size_t pos = kPrefixSize;
    for (;;) {
        // Reaching the header's end without a terminator is damage, not an empty field list.
        if (pos >= h.headerLength) {
            return Status::corrupt("field descriptors are not terminated");
        }
        if (data[pos] == kTerminator) {
            break;
        }
        if (pos + kDescriptorSize > h.headerLength) {
            return Status::corrupt("field descriptor runs past the header");
        }
        const char* d = data + pos;
        FieldInfo f;
        size_t nameLen = 0;
        // A name is at most 11 bytes and ends at the first zero byte; an 11-byte name without one
        // is taken whole.
        while (nameLen < 11 && d[nameLen] != '\0') {
            ++nameLen;
        }
        f.name.assign(d, nameLen);
        for (char& c : f.name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(d[11])));
        f.length = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        // Example: a 'C' field with length byte 16 and decimals byte 1 is 16 + 256 = 272 bytes
        // wide.
        if (f.type == 'C') {
            // Wide text fields keep the high byte of the length in the decimals byte.
            f.length |= f.decimals << 8;
            f.decimals = 0;
        }
        if (f.name.empty()) {
            return Status::corrupt("field " + std::to_string(h.fields.size() + 1) + " has no name");
        }
        if (f.length == 0) {
            return Status::corrupt("field " + f.name + " has length 0");
        }
        f.offset = static_cast<int>(offset);
        offset += static_cast<uint32_t>(f.length);
        // The running offset includes the flag byte, so the limit is checked against the whole
        // record.
        if (offset > static_cast<uint32_t>(kMaxRecordLength)) {
            return Status::corrupt("fields are longer than a record can be");
        }
        h.fields.push_back(std::move(f));
        pos += kDescriptorSize;
    }
    if (h.fields.empty()) {
        return Status::corrupt("table has no fields");
    }
    // Example: fields of 10 and 8 bytes end at offset 19, which is the record length the header
    // must hold.
    if (offset != h.recordLength) {
        return Status::corrupt("record length " + std::to_string(h.recordLength) +
                               " does not match the fields (" + std::to_string(offset) + ")");
    }
    *out = std::move(h);
    return Status::success();
}

Status checkFields(const std::vector<FieldSpec>& specs, std::vector<FieldInfo>* out) {
    if (specs.empty()) {
        return Status::invalid("a table needs at least one field");
    }
    std::vector<FieldInfo> fields;
    long offset = 1;
    for (const auto& s : specs) {
        FieldInfo f;
        f.name = s.name;
        for (char& c : f.name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Names are upper-cased first, so "lname" is accepted as LNAME. The result must be 1 to 10
        // bytes and start with a letter, and every character must be a letter, digit or
        // underscore.
        if (f.name.empty() || f.name.size() > 10 || !(f.name[0] >= 'A' && f.name[0] <= 'Z')) {
            return Status::invalid("bad field name \"" + s.name + "\"");
        }
        for (char c : f.name) {
            if (!validNameChar(c)) {
                return Status::invalid("bad field name \"" + s.name + "\"");
            }
        }
        // Duplicates are compared after upper-casing, so "Name" and "NAME" clash.
        for (const auto& g : fields) {
            if (g.name == f.name) {
                return Status::invalid("field " + f.name + " appears twice");
            }
        }
        f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(s.type)));
        f.length = s.length;
        f.decimals = s.decimals;
        switch (f.type) {
            case 'C':
                // A text field may take every byte of the record but the deletion flag.
                if (f.length < 1 || f.length > kMaxRecordLength - 1 || f.decimals != 0) {
                    return Status::invalid("bad length for text field " + f.name);
                }
                break;
            case 'N':
                // Decimals need room for a digit and the point, so a 5-wide field holds at most 3
                // decimals.
                if (f.length < 1 || f.length > kMaxNumericLength || f.decimals < 0 ||
                    (f.decimals > 0 && f.decimals > f.length - 2)) {
                    return Status::invalid("bad length for number field " + f.name);
                }
                break;
            case 'D':
                if (f.length != 8 || f.decimals != 0) {
                    return Status::invalid("a date field has length 8: " + f.name);
                }
                break;
            default:
                return Status::invalid("unknown field type for " + f.name);
        }
        f.offset = static_cast<int>(offset);
        offset += f.length;
        if (offset > kMaxRecordLength) {
            return Status::invalid("fields are longer than a record can be");
        }
        fields.push_back(std::move(f));
    }
    *out = std::move(fields);
    return Status::success();
}

// Writes only the first 12 bytes; the year is stored minus 1900 and kept to one byte.
void encodePrefix(const Header& h, char* p) {
    p[0] = static_cast<char>(h.version);
    p[1] = static_cast<char>((h.year - 1900) & 0xFF);
    p[2] = static_cast<char>(h.month);
    p[3] = static_cast<char>(h.day);
    put32(p + 4, h.recordCount);
    put16(p + 8, h.headerLength);
    put16(p + 10, h.recordLength);
}

std::string encode(const Header& h) {
    // Sized for the prefix, the descriptors and the terminator, and zero-filled, so unused
    // descriptor bytes and the tail of short names stay zero.
    std::string out(kPrefixSize + h.fields.size() * kDescriptorSize + 1, '\0');
    encodePrefix(h, out.data());
    char* d = out.data() + kPrefixSize;
    for (const auto& f : h.fields) {
        // A name longer than 10 bytes is cut to 10, leaving byte 10 zero as the end of the name.
        std::memcpy(d, f.name.data(), f.name.size() < 10 ? f.name.size() : 10);
        d[11] = f.type;
        // Text widths above 255 put their high byte in the decimals slot, the form decode reads
        // back.
        if (f.type == 'C') {
            d[16] = static_cast<char>(f.length & 0xFF);
            d[17] = static_cast<char>((f.length >> 8) & 0xFF);
        } else {
            d[16] = static_cast<char>(f.length);
            d[17] = static_cast<char>(f.decimals);
        }
        d += kDescriptorSize;
    }
    *d = kTerminator;
    return out;
}

}  // namespace ledgerly::engine::dbf
