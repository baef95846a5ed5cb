#pragma once
// Read-only mappings of table files kept across close and reopen. Every operation of the
// program opens and closes its table, and on a virtual machine the first touch of each page
// of a fresh mapping costs more than reading the page: a mapping that outlives the close
// makes the next scan of the same file touch warm pages. A file is identified by device and
// inode, which cannot be reused while the mapping holds the inode.
#include <sys/types.h>

#include <cstddef>

#include "engine/env.h"

namespace ledgerly::engine {

struct Mapping {
    const char* data = nullptr;
    size_t length = 0;
    void* entry = nullptr;  // owned by the cache
    bool reused = false;    // an earlier user touched its pages; a new mapping has none mapped
};

// A mapping of at least `need` bytes of the file open as `fd` (whose size is `size`), or a
// mapping with data nullptr when the system refuses. Release it with releaseMapping.
Mapping acquireMapping(Env* env, int fd, dev_t dev, ino_t ino, size_t size);
void releaseMapping(const Mapping& m);
// True the first time it is asked for a mapping: the caller then maps all its pages at once
// ahead of a full scan. Later scans find them mapped.
bool claimFullRead(const Mapping& m);
// A mapping the cache already holds for this file and size, or an empty one: never maps.
Mapping findMapping(Env* env, dev_t dev, ino_t ino, size_t size);
// Drops every unused mapping.
void trimMappings();
// Forgets the mappings of a file that has been replaced, so its space is freed once no table
// uses them.
void discardMappings(Env* env, dev_t dev, ino_t ino);

}  // namespace ledgerly::engine
