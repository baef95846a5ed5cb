/*
 * Saves exports, imported documents and merges by staging each write in an AtomicFileSet and
 * committing the staged writes together, so a failed stage commits nothing. While each save runs,
 * its target path is registered with the current working folder. A merge checks the document name
 * and the table beside it, and keeps what an undo needs. It then appends records through the
 * kind's callback and reopens the working table with the program-wide reindex switch on. Any
 * failure after the undo is kept restores the working pair.
 */
#include "store/list_exchange.h"

#include "store/atomic_file_set.h"
#include "store/document_files.h"
#include "store/table_copy.h"
#include "store/working_folder.h"

namespace ledgerly {

FileStatus writeExportFile(FileSystem& fs, const std::string& path, const std::string& bytes) {
    // Named in the working folder while it is written: a crash leaves nothing a start keeps.
    const WorkingFolder::SavingNote note = WorkingFolder::current().noteSaving(path);
    AtomicFileSet files(fs);
    FileStatus st = files.stageBytes(path, bytes);
    // A staging failure returns its own status and commit is never reached, so nothing is written
    // at path.
    return st.ok() ? files.commit() : st;
}

FileStatus saveImportedDocument(FileSystem& fs, const ListKind& kind, const std::string& path,
                                const std::string& header, const TablePair& imported) {
    const WorkingFolder::SavingNote note = WorkingFolder::current().noteSaving(path);
    AtomicFileSet files(fs);
    FileStatus st = files.stageBytes(path, header);
    // Example: path "/d/Calls.phn" with the phone kind matches ".PHN" in any case, giving base
    // "/d/Calls" and targets "/d/Calls.DTP" and "/d/Calls.DPX".
    const std::string base = stripExtension(path, kind.documentExt);
    const TablePair target{base + kind.tableExt, base + kind.indexExt};
    // Each stage runs only when every earlier one succeeded. The first failure is returned without
    // a commit, so the header and both files land together or not at all.
    if (st.ok()) {
        st = files.stageMove(target.table, imported.table);
    }
    if (st.ok()) {
        st = files.stageMove(target.index, imported.index);
    }
    return st.ok() ? files.commit() : st;
}

std::string mustAddExtensionMessage(const ListKind& kind) {
    return std::string("Must add extension ") + kind.documentExt + " to file name.";
}

MergeResult mergeListDocument(FileSystem& fs, const ListKind& kind, const TableLayout& layout,
                              const std::string& documentPath, const TablePair& working,
                              std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                              const AppendFromSource& append, const MergeSteps& steps) {
    MergeResult result;
    result.nextRecordId = nextRecordId;
    const std::string upper = upperAscii(documentPath);
    const std::string ext = kind.documentExt;
    // The upper-cased name must end with the kind's extension, so "calls.phn" passes while "calls"
    // or "calls.txt" is refused before any file is touched.
    if (upper.size() < ext.size() ||
        upper.compare(upper.size() - ext.size(), ext.size(), ext) != 0) {
        result.status = FileStatus::error(FileStatus::Code::IoError, mustAddExtensionMessage(kind));
        return result;
    }
    const TablePair source = documentPair(fs, documentPath, kind);
    if (!fs.exists(source.table)) {
        result.status =
            FileStatus::error(FileStatus::Code::IoError,
                              "The document " + documentPath + " has no table beside it (" +
                                  source.table + "); nothing was merged.");
        return result;
    }

    // The working pair is changed in place; what a failure must take back is kept first (the
    // table's header and end, a copy of the index under a name beside it).
    WorkingCopyName aside = nameWorkingCopy(fs, kind, workingCopyCounter, dirOf(working.table));
    if (!aside.status.ok()) {
        result.status = FileStatus::error(FileStatus::Code::IoError, aside.status.message);
        return result;
    }
    // The destructor removes the aside copy on every return from this point, whether the merge
    // succeeded or failed.
    struct Names {
        FileSystem& fs;
        const WorkingCopyName& name;
        ~Names() { removeWorkingCopy(fs, name.pair, name.tempName); }
    } names{fs, aside};
    AppendUndo undo(fs);
    if (FileStatus st = undo.keep(working, aside.pair.index); !st.ok()) {
        result.status = FileStatus::error(FileStatus::Code::IoError, st.message);
        return result;
    }
    // Each failure after this point restores the working pair and reports the caller's original
    // RECID with zero merged.
    auto fail = [&](std::string message) {
        undo.restore();
        result.status = FileStatus::error(FileStatus::Code::IoError, std::move(message));
        result.nextRecordId = nextRecordId;
        result.merged = 0;
        return result;
    };

    std::int32_t next = nextRecordId;
    FileStatus st = append(source.table, working.table, next, steps.record);
    if (!st.ok()) {
        return fail("Nothing was merged from " + documentPath + ". " + st.message);
    }
    if (steps.reindexing) {
        steps.reindexing();
    }
    ListTable target(layout, working.table, working.index, working.table);
    // The switch is program-wide, so it is on only for this one open. That open rebuilds the
    // existing index over the appended records, and the switch is off again before any other table
    // opens.
    ListTable::reindexOnOpen() = true;
    st = target.open();
    ListTable::reindexOnOpen() = false;
    if (!st.ok()) {
        return fail("Nothing was merged from " + documentPath + ". " + st.message);
    }
    // Example: nextRecordId 40 with three records appended leaves next at 43, so merged is 3.
    result.merged = next - nextRecordId;
    result.nextRecordId = next;
    return result;
}

}  // namespace ledgerly
