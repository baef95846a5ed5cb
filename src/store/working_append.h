#pragma once
// Adds records to a list document's working pair all or nothing, in place: before the records
// are appended, what a failure must take back is kept (the table's header and end in memory, a
// copy of the index under a working-copy name beside the pair; see AppendUndo). On failure the
// working pair is put back byte for byte; either way the copy aside is gone at the end. A large
// append costs no copy of the table.
#include <cstdint>
#include <functional>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

// append writes to the working pair itself and returns its status.
FileStatus appendToWorkingPair(FileSystem& fs, const ListKind& kind, const TablePair& working,
                               std::uint16_t& workingCopyCounter,
                               const std::function<FileStatus(const TablePair& pair)>& append);

}  // namespace ledgerly
