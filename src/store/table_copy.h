#pragma once
// Copies between a document's table pair and its working copy. A source compressed in the
// MS-COMPRESS format ("SZDD", as LZEXPAND reads it) is expanded on the way; any other file is
// copied byte for byte.
#include <string>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

// Copies source to target, a new file made by FileSystem::create (a name already taken fails)
// and given permissions before anything is written, 0600 by default. A missing source gives
// Code::NotFound and leaves the target untouched; a damaged compressed source gives
// Code::Corrupt. With sync the target is flushed to disk before the call returns. A target left
// half-written by a failure is removed.
FileStatus copyExpanding(FileSystem& fs, const std::string& source, const std::string& target,
                         bool sync = false, const FilePermissions* permissions = nullptr);

// Copies the table, then the index. A missing source file is skipped without an error; the
// first other failure stops the copy.
FileStatus copyTablePair(FileSystem& fs, const TablePair& source, const TablePair& target);

}  // namespace ledgerly
