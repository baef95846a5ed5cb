#pragma once
// The file work of export, import and merge that every list kind shares: writing an export file,
// saving an imported document beside its table pair, and merging another document's table into
// the working copy. A kind supplies its header bytes and how its records are appended.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/import_parser.h"
#include "store/list_kind.h"
#include "store/list_table.h"

namespace ledgerly {

// Called after each record: records done, records in all (or characters for the import).
using ExchangeProgress = std::function<void(long done, long total)>;

struct ImportCounts {
    long added = 0;
    long bad = 0;
};

struct MergeResult {
    FileStatus status;  // on failure the working copy is as it was
    std::int32_t nextRecordId = 0;
    long merged = 0;
};

struct MergeSteps {
    ExchangeProgress record;           // after each appended record
    std::function<void()> reindexing;  // before the index is rebuilt
};

// The export of the listed entries of a kind's table: recIds and recNos are the RECID and
// record number of each list row in list order; each entry read is handed to append. A row
// whose record no longer carries its RECID is found by RECID; a row whose entry is gone is
// skipped. Table is a kind's table (readAll, findById), Entry its entry with a recId member.
template <class Table, class Entry>
FileStatus buildListExport(Table& table, const std::vector<std::int32_t>& recIds,
                           const std::vector<std::int32_t>& recNos,
                           const std::function<void(const Entry&)>& append,
                           const ExchangeProgress& progress = {}) {
    std::vector<Entry> entries;
    if (recNos.size() == recIds.size()) {
        if (FileStatus st = table.readAll(recNos, entries); !st.ok()) {
            return st;
        }
    }
    entries.resize(recIds.size());
    const long n = static_cast<long>(recIds.size());
    for (long i = 0; i < n; ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        const std::int32_t recId = recIds[static_cast<std::size_t>(i)];
        if (entry.recId != recId) {
            FileStatus st;
            Entry found;
            if (table.findById(found, recId, &st) > 0) {
                entry = std::move(found);
            } else if (!st.ok()) {
                return st;
            } else {
                continue;
            }
        }
        append(entry);
        if (progress) {
            progress(i + 1, n);
        }
    }
    return {};
}

// Appends the records parser gives to table (RECIDs 1 up) with one opening of the table,
// counting them and the bad ones; toEntry maps a record to the kind's entry and marks it bad
// when it holds a value the kind cannot take. A text with no record still leaves an empty table
// and index. progress gets characters consumed and the text length.
template <class Table, class Entry>
FileStatus importListRecords(ImportParser& parser, Table& table,
                             const std::function<Entry(ImportRecord&)>& toEntry,
                             ImportCounts& counts, const ExchangeProgress& progress = {}) {
    ImportRecord record;
    counts = {};
    FileStatus status = table.appendEach([&](Entry& entry) {
        if (!parser.next(record)) {
            return false;
        }
        entry = toEntry(record);
        counts.bad += record.bad ? 1 : 0;
        entry.recId = static_cast<std::int32_t>(++counts.added);
        if (progress) {
            progress(static_cast<long>(parser.consumed()), static_cast<long>(parser.textLength()));
        }
        return true;
    });
    if (status.ok() && counts.added == 0) {
        status = table.open();
    }
    return status;
}

// Writes bytes to path under a temporary name beside it and renames it into place, so a failed
// export never leaves half a file over an existing one.
FileStatus writeExportFile(FileSystem& fs, const std::string& path, const std::string& bytes);

// Writes an imported document at path: the header and the temporary table pair as path's table
// and index (path cut before the kind's extension, in upper case), all renamed into place
// together. The pair is moved where it can be (the same file system) and copied otherwise; the
// caller removes whatever is left of it.
FileStatus saveImportedDocument(FileSystem& fs, const ListKind& kind, const std::string& path,
                                const std::string& header, const TablePair& imported);

// "Must add extension .PHN to file name." for the kind.
std::string mustAddExtensionMessage(const ListKind& kind);

// Appends every record of the table at sourceTable to the table at targetTable, giving each the
// RECID next (raised after each) and telling progress after each record.
using AppendFromSource =
    std::function<FileStatus(const std::string& sourceTable, const std::string& targetTable,
                             std::int32_t& next, const ExchangeProgress& progress)>;

// Appends the entries of the document at documentPath (a name ending in the kind's extension in
// any case) to the working pair, giving them RECIDs from nextRecordId on, then rebuilds the
// index of layout. The working pair is changed in place after what a failure must take back is
// kept, so a failure leaves the working pair as it was. The source is only read.
MergeResult mergeListDocument(FileSystem& fs, const ListKind& kind, const TableLayout& layout,
                              const std::string& documentPath, const TablePair& working,
                              std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                              const AppendFromSource& append, const MergeSteps& steps = {});

}  // namespace ledgerly
