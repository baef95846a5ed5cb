#pragma once
// Byte layout of the index file; described in doc/index-file.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/status.h"

namespace ledgerly::engine::ix {

constexpr char kMagic[8] = {'L', 'D', 'G', 'R', 'I', 'D', 'X', '\0'};
constexpr uint16_t kVersion = 1;
constexpr size_t kFixedHeader = 40;  // magic .. logCrc
constexpr size_t kTagNameSize = 12;  // name, zero-padded
constexpr uint32_t kMaxKeyLength = 1u << 16;
constexpr uint32_t kMaxTags = 47;
constexpr uint8_t kLogAdd = 1;
constexpr uint8_t kLogRemove = 2;
// The log is merged into the sorted entries at close when it holds this many entries, or an
// eighth of the sorted entries when that is more.
constexpr uint32_t kMinLogToMerge = 1024;
// A record count of the header that it does not know (written before it was kept, or after a
// build that could not read every record).
constexpr uint32_t kCountUnknown = 0xFFFFFFFFu;

struct TagHeader {
    std::string name;
    std::string expression;
    uint32_t keyLength = 0;
    uint32_t entryCount = 0;
};

struct Header {
    uint32_t headerLength = 0;
    uint32_t tableCount = 0;
    uint32_t baseBytes = 0;
    uint32_t baseCrc = 0;
    uint32_t logCount = 0;
    uint32_t logBytes = 0;
    uint32_t logCrc = 0;
    std::vector<TagHeader> tags;
    // Kept in step like the entries: records of the table marked deleted, and records whose
    // text in a key field was read as Windows-1252 (the key holds it converted). An index
    // that knows there are none of either can answer a scan without reading the table.
    uint32_t deleted = kCountUnknown;
    uint32_t converted = kCountUnknown;
};

// Decodes the header at the start of `bytes` (which may run on past it); checks magic,
// version, lengths and the header checksum.
Status decodeHeader(std::string_view bytes, Header* out);
// Header length of the 40-byte fixed part, 0 if the magic or version is wrong.
uint32_t headerLengthOf(std::string_view fixed);
std::string encodeHeader(const Header& h);
// Checks both regions after the header against their checksums and the tag sizes.
Status checkBody(const Header& h, std::string_view body);
// The image with its three checksums set to match its bytes, as far as the header's lengths
// fit the image; anything else is left as it is. Tests and the fuzzer damage the contents of an
// index this way without its checksums giving the damage away.
std::string reseal(std::string_view image);

}  // namespace ledgerly::engine::ix
