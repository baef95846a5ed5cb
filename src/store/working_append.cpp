#include "store/working_append.h"

#include "store/document_files.h"
#include "store/table_copy.h"

namespace ledgerly {

FileStatus appendToWorkingPair(FileSystem& fs, const ListKind& kind, const TablePair& working,
                               std::uint16_t& workingCopyCounter,
                               const std::function<FileStatus(const TablePair& copy)>& append) {
    // Beside the working pair, so the finished copy is renamed over it.
    const WorkingCopyName copy =
        nameWorkingCopy(fs, kind, workingCopyCounter, dirOf(working.table));
    if (!copy.status.ok()) {
        return copy.status;
    }
    FileStatus st = copyTablePair(fs, working, copy.pair);
    if (st.ok()) {
        st = append(copy.pair);
    }
    if (st.ok()) {
        st = fs.rename(copy.pair.table, working.table);
    }
    if (!st.ok()) {
        removeWorkingCopy(fs, copy.pair, copy.tempName);
        return st;
    }
    // The table holds the new records now. Should the index not follow, it goes, and the next
    // opening of the table builds it again from the records.
    if (!fs.rename(copy.pair.index, working.index).ok()) {
        fs.remove(working.index);
    }
    removeWorkingCopy(fs, {{}, copy.pair.index}, copy.tempName);
    return {};
}

}  // namespace ledgerly
