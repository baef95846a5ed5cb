/*
 * Helpers for looking at a table file's header without opening a Table: how many bytes to read
 * first, the header length they name, the file length the header's record count covers, and
 * dropping the cached mappings of a file.
 */
#include "engine/table_file.h"

#include <algorithm>

#include "engine/dbf_header.h"
#include "engine/env.h"
#include "engine/mapping_cache.h"

namespace ledgerly::engine {

std::size_t tableProbeLength() {
    return dbf::kPrefixSize;
}

std::uint32_t tableHeaderLength(std::string_view probe) {
    return probe.size() < dbf::kPrefixSize ? 0 : dbf::headerLengthOf(probe.data());
}

// Falls back to the file size when the header is short or does not decode; header 200 with 10
// records of 30 gives 200 + 300 + 1 = 501, the 1 being the end-of-file marker.
std::uint64_t countedTableLength(std::string_view header, std::uint64_t fileSize) {
    if (header.size() < dbf::kPrefixSize || dbf::headerLengthOf(header.data()) > header.size()) {
        return fileSize;
    }
    dbf::Header h;
    if (!dbf::decode(header.data(), header.size(), static_cast<off_t>(fileSize), &h)) {
        return fileSize;
    }
    std::uint64_t counted =
        std::uint64_t{h.headerLength} + std::uint64_t{h.recordCount} * h.recordLength + 1;
    return std::min(counted, fileSize);
}

void forgetTableFile(Env* env, int fd) {
    FileIdentity id;
    if (env->identity(fd, &id)) {
        discardMappings(env, id.dev, id.ino);
    }
}

}  // namespace ledgerly::engine
