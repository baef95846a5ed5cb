/*
 * Reserves a working-copy name beside the working pair and has AppendUndo keep the pair's state,
 * with the index copied under that name. It then runs the caller's append, and on failure restores
 * through the undo and adds any restore message to the returned status.
 */
#include "store/working_append.h"

#include "store/document_files.h"
#include "store/table_copy.h"

namespace ledgerly {

FileStatus appendToWorkingPair(FileSystem& fs, const ListKind& kind, const TablePair& working,
                               std::uint16_t& workingCopyCounter,
                               const std::function<FileStatus(const TablePair& pair)>& append) {
    // The index is kept under a name reserved beside the working pair.
    const WorkingCopyName aside =
        nameWorkingCopy(fs, kind, workingCopyCounter, dirOf(working.table));
    if (!aside.status.ok()) {
        return aside.status;
    }
    FileStatus st;
    {
        // The undo lives in its own scope, so it ends before removeWorkingCopy deletes the copy
        // aside.
        AppendUndo undo(fs);
        st = undo.keep(working, aside.pair.index);
        if (st.ok()) {
            st = append(working);
            if (!st.ok()) {
                if (FileStatus restored = undo.restore(); !restored.ok()) {
                    st.message += " " + restored.message;
                }
            }
        }
    }
    removeWorkingCopy(fs, aside.pair, aside.tempName);
    return st;
}

}  // namespace ledgerly
