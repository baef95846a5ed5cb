#pragma once
// Adds records to a list document's working pair all or nothing: the records go to a copy of the
// pair beside it, named like a working copy, which replaces the pair only when every append
// succeeded. On failure the working pair is as it was and the copy is gone.
#include <cstdint>
#include <functional>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

// append writes to the copy's table (its path in copy.table) and returns its status.
FileStatus appendToWorkingPair(FileSystem& fs, const ListKind& kind, const TablePair& working,
                               std::uint16_t& workingCopyCounter,
                               const std::function<FileStatus(const TablePair& copy)>& append);

}  // namespace ledgerly
