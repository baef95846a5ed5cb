/*
 * Encodes and decodes the index header and checks the body behind it. The header is little-endian:
 * an 8-byte magic, a 16-bit version and tag count, and at offset 12 the header length. From offset
 * 16 come the table count, the sorted region's and log's sizes and CRCs, and the log count. After
 * that come one record per tag, the deleted and converted counts, and a CRC of all bytes before
 * it. The body is the sorted region of baseBytes followed by the log of logBytes; checkBody
 * verifies both, and reseal recomputes an image's checksums.
 */
#include "engine/index_format.h"

#include <cstring>

#include "engine/coding.h"
#include "engine/crc32.h"

namespace ledgerly::engine::ix {

namespace {
constexpr auto& get16 = coding::getLe16;
constexpr auto& get32 = coding::getLe32;
constexpr auto& put16 = coding::appendLe16;
constexpr auto& put32 = coding::appendLe32;
}  // namespace

// 0 means a foreign file or another version; a nonzero length is returned unchecked, for the
// caller to bound.
uint32_t headerLengthOf(std::string_view b) {
    if (b.size() < kFixedHeader || std::memcmp(b.data(), kMagic, 8) != 0 ||
        get16(b.data() + 8) != kVersion) {
        return 0;
    }
    return get32(b.data() + 12);
}

Status decodeHeader(std::string_view b, Header* out) {
    uint32_t len = headerLengthOf(b);
    if (len == 0) {
        return Status::corrupt("not an index file of this program");
    }
    // The length must cover at least the fixed part plus the trailing CRC, and no more than the
    // bytes given.
    if (len < kFixedHeader + 4 || len > b.size()) {
        return Status::corrupt("index header is truncated");
    }
    const char* p = b.data();
    if (crc32(p, len - 4) != get32(p + len - 4)) {
        return Status::corrupt("index header checksum does not match");
    }
    Header h;
    h.headerLength = len;
    uint32_t tagCount = get16(p + 10);
    h.tableCount = get32(p + 16);
    h.baseBytes = get32(p + 20);
    h.baseCrc = get32(p + 24);
    h.logCount = get32(p + 28);
    h.logBytes = get32(p + 32);
    h.logCrc = get32(p + 36);
    if (tagCount == 0 || tagCount > kMaxTags) {
        return Status::corrupt("index has a bad number of tags");
    }
    size_t pos = kFixedHeader;
    uint64_t base = 0;
    for (uint32_t i = 0; i < tagCount; ++i) {
        // Every bound is taken against len - 4, so no field runs into the trailing CRC.
        if (pos + kTagNameSize + 10 > len - 4) {
            return Status::corrupt("index tag list is truncated");
        }
        TagHeader t;
        size_t n = 0;
        // A name fills its slot or ends at its first NUL.
        while (n < kTagNameSize && p[pos + n] != '\0') {
            ++n;
        }
        t.name.assign(p + pos, n);
        pos += kTagNameSize;
        t.keyLength = get32(p + pos);
        t.entryCount = get32(p + pos + 4);
        uint32_t exprLen = get16(p + pos + 8);
        pos += 10;
        if (pos + exprLen > len - 4) {
            return Status::corrupt("index tag list is truncated");
        }
        t.expression.assign(p + pos, exprLen);
        pos += exprLen;
        if (t.name.empty() || t.keyLength == 0 || t.keyLength > kMaxKeyLength) {
            return Status::corrupt("index tag " + std::to_string(i + 1) + " is damaged");
        }
        // Summed in 64 bits so a damaged count cannot wrap. Example: 10 entries of key length 6
        // and 5 of key length 8 give 100 + 60 = 160, which must equal baseBytes.
        base += static_cast<uint64_t>(t.entryCount) * (t.keyLength + 4);
        h.tags.push_back(std::move(t));
    }
    if (base != h.baseBytes) {
        return Status::corrupt("index entry sizes do not add up");
    }
    // The deleted and converted counts follow the tags; a header without them does not know.
    if (pos + 8 == len - 4) {
        h.deleted = get32(p + pos);
        h.converted = get32(p + pos + 4);
    }
    *out = std::move(h);
    return Status::success();
}

std::string encodeHeader(const Header& h) {
    std::string s(kMagic, 8);
    put16(s, kVersion);
    put16(s, static_cast<uint32_t>(h.tags.size()));
    put32(s, 0);  // header length, patched below
    put32(s, h.tableCount);
    put32(s, h.baseBytes);
    put32(s, h.baseCrc);
    put32(s, h.logCount);
    put32(s, h.logBytes);
    put32(s, h.logCrc);
    for (const auto& t : h.tags) {
        // Names are cut to kTagNameSize - 1 and NUL-padded, so every stored name ends in at least
        // one NUL.
        std::string name = t.name.substr(0, kTagNameSize - 1);
        name.resize(kTagNameSize, '\0');
        s += name;
        put32(s, t.keyLength);
        put32(s, t.entryCount);
        put16(s, static_cast<uint32_t>(t.expression.size()));
        s += t.expression;
    }
    put32(s, h.deleted);
    put32(s, h.converted);
    // The length is known only now: the bytes so far plus the 4-byte CRC. Example: 96 bytes give
    // 100, which is patched at offset 12 before the CRC is taken.
    auto len = static_cast<uint32_t>(s.size() + 4);
    for (int i = 0; i < 4; ++i) {
        s[12 + static_cast<size_t>(i)] = static_cast<char>((len >> (8 * i)) & 0xFF);
    }
    put32(s, crc32(s.data(), s.size()));
    return s;
}

Status checkBody(const Header& h, std::string_view body) {
    // Bytes past baseBytes + logBytes are not looked at.
    if (body.size() < uint64_t{h.baseBytes} + h.logBytes) {
        return Status::corrupt("index file is truncated");
    }
    if (crc32(body.data(), h.baseBytes) != h.baseCrc) {
        return Status::corrupt("index entries are damaged");
    }
    if (crc32(body.data() + h.baseBytes, h.logBytes) != h.logCrc) {
        return Status::corrupt("index log is damaged");
    }
    // The log must be whole entries of known tags.
    const char* p = body.data() + h.baseBytes;
    uint32_t left = h.logBytes, count = 0;
    // Each log entry is an op byte, a tag byte, four more bytes, then the tag's key. Example: a
    // tag with key length 8 gives 14-byte entries.
    while (left > 0) {
        if (left < 6) {
            return Status::corrupt("index log is damaged");
        }
        uint8_t op = static_cast<uint8_t>(p[0]);
        uint8_t tag = static_cast<uint8_t>(p[1]);
        if ((op != kLogAdd && op != kLogRemove) || tag >= h.tags.size() ||
            left < 6 + h.tags[tag].keyLength) {
            return Status::corrupt("index log is damaged");
        }
        uint32_t n = 6 + h.tags[tag].keyLength;
        p += n;
        left -= n;
        ++count;
    }
    // The number of entries walked must equal logCount exactly.
    if (count != h.logCount) {
        return Status::corrupt("index log is damaged");
    }
    return Status::success();
}

std::string reseal(std::string_view image) {
    std::string b(image);
    uint32_t len = headerLengthOf(b);
    // An image with an unusable header length comes back unchanged.
    if (len < kFixedHeader + 4 || len > b.size()) {
        return b;
    }
    auto set32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    uint64_t baseBytes = get32(b.data() + 20);
    uint64_t logBytes = get32(b.data() + 32);
    // Each checksum is recomputed only over bytes the image holds, and the log's only when the
    // sorted region fits too. The header CRC is redone last, so it covers the new body checksums.
    if (len + baseBytes <= b.size()) {
        set32(24, crc32(b.data() + len, baseBytes));
        if (len + baseBytes + logBytes <= b.size()) {
            set32(36, crc32(b.data() + len + baseBytes, logBytes));
        }
    }
    set32(len - 4, crc32(b.data(), len - 4));
    return b;
}

}  // namespace ledgerly::engine::ix
