#pragma once
// The dBASE III header of a table file (format in doc/dbase-table.md): encode and decode,
// with every length checked against the file so a damaged header is a status, not a crash.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/field.h"
#include "engine/status.h"

namespace ledgerly::engine::dbf {

constexpr uint8_t kVersion = 0x03;       // dBASE III without memo file
constexpr size_t kPrefixSize = 32;       // fixed part before the field descriptors
constexpr size_t kDescriptorSize = 32;   // one field descriptor
constexpr char kTerminator = 0x0D;       // ends the descriptors
constexpr char kEndOfFile = 0x1A;        // after the last record
constexpr char kLive = ' ';              // deletion flag of a live record
constexpr char kDeleted = '*';           // deletion flag of a deleted record
constexpr int kMaxRecordLength = 65535;  // the header's 16-bit record length
constexpr int kMaxNumericLength = 20;

struct Header {
    uint8_t version = kVersion;
    int year = 0, month = 0, day = 0;  // last update
    uint32_t recordCount = 0;
    uint32_t headerLength = 0;
    uint32_t recordLength = 0;
    std::vector<FieldInfo> fields;  // offsets filled in
};

// Header length field of the 32-byte prefix (bytes 8-9), to know how much to read.
uint32_t headerLengthOf(const char* prefix);

// Decodes `len` header bytes (len >= the header length the prefix gives). `fileSize` bounds
// the header; the record count is left as written (the caller compares it with the file).
Status decode(const char* data, size_t len, off_t fileSize, Header* out);

// Checks and normalises a field list for a new table (names upper-cased, offsets set).
Status checkFields(const std::vector<FieldSpec>& specs, std::vector<FieldInfo>* out);

// The full header bytes for `fields` (descriptors and terminator included).
std::string encode(const Header& h);

// Rewrites the 12 leading bytes that change as records are added: version, date, count.
void encodePrefix(const Header& h, char* prefix12);

}  // namespace ledgerly::engine::dbf
