#include "store/list_exchange.h"

#include "store/atomic_file_set.h"
#include "store/document_files.h"
#include "store/table_copy.h"

namespace ledgerly {

FileStatus writeExportFile(FileSystem& fs, const std::string& path, const std::string& bytes) {
    AtomicFileSet files(fs);
    FileStatus st = files.stageBytes(path, bytes);
    return st.ok() ? files.commit() : st;
}

FileStatus saveImportedDocument(FileSystem& fs, const ListKind& kind, const std::string& path,
                                const std::string& header, const TablePair& imported) {
    AtomicFileSet files(fs);
    FileStatus st = files.stageBytes(path, header);
    const std::string base = stripExtension(path, kind.documentExt);
    const TablePair target{base + kind.tableExt, base + kind.indexExt};
    if (st.ok()) {
        st = files.stageCopy(target.table, imported.table);
    }
    if (st.ok()) {
        st = files.stageCopy(target.index, imported.index);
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

    // Beside the working pair, so the finished copy is renamed over it.
    WorkingCopyName copy = nameWorkingCopy(fs, kind, workingCopyCounter, dirOf(working.table));
    if (!copy.status.ok()) {
        result.status = FileStatus::error(FileStatus::Code::IoError, copy.status.message);
        return result;
    }
    auto fail = [&](std::string message) {
        removeWorkingCopy(fs, copy.pair, copy.tempName);
        result.status = FileStatus::error(FileStatus::Code::IoError, std::move(message));
        result.nextRecordId = nextRecordId;
        result.merged = 0;
        return result;
    };
    if (FileStatus st = copyTablePair(fs, working, copy.pair); !st.ok()) {
        return fail(st.message);
    }

    std::int32_t next = nextRecordId;
    FileStatus st = append(source.table, copy.pair.table, next, steps.record);
    if (!st.ok()) {
        return fail("Nothing was merged from " + documentPath + ". " + st.message);
    }
    if (steps.reindexing) {
        steps.reindexing();
    }
    ListTable target(layout, copy.pair.table, copy.pair.index, copy.pair.table);
    ListTable::reindexOnOpen() = true;
    st = target.open();
    ListTable::reindexOnOpen() = false;
    if (!st.ok()) {
        return fail("Nothing was merged from " + documentPath + ". " + st.message);
    }
    FileStatus moved = fs.rename(copy.pair.table, working.table);
    if (moved.ok()) {
        moved = fs.rename(copy.pair.index, working.index);
    }
    if (!moved.ok()) {
        return fail(moved.message);
    }
    removeWorkingCopy(fs, {}, copy.tempName);
    result.merged = next - nextRecordId;
    result.nextRecordId = next;
    return result;
}

}  // namespace ledgerly
