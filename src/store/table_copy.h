#pragma once
// Copies between a document's table pair and its working copy. A source compressed in the
// MS-COMPRESS format ("SZDD", as LZEXPAND reads it) is expanded on the way; any other file is
// copied byte for byte.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/table_file.h"
#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

// Told the bytes copied so far and the bytes to copy during a copy; returning false stops it
// (Code::Cancelled).
using CopyProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Copies source to target, a new file made by FileSystem::create (a name already taken fails)
// and given permissions before anything is written, 0600 by default. A missing source gives
// Code::NotFound and leaves the target untouched; a damaged compressed source gives
// Code::Corrupt. With sync the target is flushed to disk before the call returns. A target left
// half-written by a failure is removed.
FileStatus copyExpanding(FileSystem& fs, const std::string& source, const std::string& target,
                         bool sync = false, const FilePermissions* permissions = nullptr);

using engine::countedTableLength;

// Copies the table, then the index. A missing source file is skipped without an error; the
// first other failure stops the copy. Of the table only its counted length is copied (a file
// that runs on past its records, or a sparse one with a hole after them, costs no more than
// its records); a table copied whole shares its blocks with the source where the file system
// can. progress is told after every chunk.
FileStatus copyTablePair(FileSystem& fs, const TablePair& source, const TablePair& target,
                         const CopyProgress& progress = {});

// Takes back a run of appends to a table pair without a copy of the table: appends change only
// the table's header and what follows its counted records, so those bytes are kept in memory,
// and the index (small beside the table) is kept as a copy aside. restore() puts the pair back
// byte for byte; otherwise the copy aside is removed when the undo goes.
class AppendUndo {
public:
    explicit AppendUndo(FileSystem& fs);
    ~AppendUndo();
    AppendUndo(const AppendUndo&) = delete;
    AppendUndo& operator=(const AppendUndo&) = delete;

    // Keeps what the appends will change; indexAside is a free name beside the pair.
    FileStatus keep(const TablePair& pair, const std::string& indexAside);
    FileStatus restore();

private:
    FileSystem& fs_;
    TablePair pair_;
    std::string aside_;
    bool hadTable_ = false;
    bool hadIndex_ = false;
    std::string header_;
    std::string tail_;  // from the end of the counted records to the end of the file
    std::uint64_t tailAt_ = 0;
};

}  // namespace ledgerly
