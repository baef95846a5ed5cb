#pragma once
// Queries that bound a text tag's keys by prefix (`SUBSTR(E, 1, n) >= '...' .AND. ... <= '...'`)
// are answered from that tag by range instead of a scan of every record.
#include <cstdint>
#include <vector>

#include "engine/index_file.h"

namespace ledgerly::engine {

// The tag whose keys bound query, with the candidates (a superset of the matches, in key
// order) in out; -1 when no tag bounds it or the index cannot be read.
int rangeCandidates(IndexFile& index, const Expression& query, uint32_t count,
                    const IndexFile::RecordSource& records, std::vector<uint32_t>* out);

}  // namespace ledgerly::engine
