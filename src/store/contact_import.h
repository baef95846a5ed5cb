#pragma once
// Adding the entries of an address-book or spreadsheet file to the open list document, as a
// merge does: appended in place to the working pair all or nothing (see appendToWorkingPair),
// each with a new RECID counted up from the document's next record identifier, and a summary of
// what was imported, skipped and cut. A kind gives its table, its entry and how a file's item
// becomes an entry.
//
//   ContactImport r = importCsvRows<PhoneTable, PhoneEntry>(fs, kPhoneKind, text, fields,
//       mapping, working, doc.nextRecordId(), counter,
//       [](std::vector<std::string>& values, PhoneEntry& e, std::string*) { ...; return true; });
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "store/csv.h"
#include "store/file_system.h"
#include "store/import_summary.h"
#include "store/list_exchange.h"  // ExchangeProgress
#include "store/list_kind.h"
#include "store/working_append.h"

namespace ledgerly {

struct ContactImport {
    FileStatus status;  // on failure nothing was added
    ImportSummary summary;
    std::int32_t nextRecordId = 0;  // one above the last RECID given
};

// The failure of an import that would need a RECID past the largest one.
FileStatus recordIdsUsedUp();

// Appends the entries next gives (false: no more) to the table of the working pair, numbering
// them from nextRecordId on. Table is a kind's table over a data path with
// appendEach(std::function<bool(Entry&)>); Entry has a recId member. summary.imported counts the
// entries added.
template <class Table, class Entry>
ContactImport appendImported(FileSystem& fs, const ListKind& kind, const TablePair& working,
                             std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                             const std::function<bool(Entry&)>& next) {
    ContactImport result;
    result.nextRecordId = nextRecordId;
    std::int32_t id = nextRecordId;
    bool usedUp = false;
    result.status =
        appendToWorkingPair(fs, kind, working, workingCopyCounter, [&](const TablePair& pair) {
            Table table(pair.table);
            FileStatus st = table.appendEach([&](Entry& entry) {
                if (!next(entry)) {
                    return false;
                }
                if (id == std::numeric_limits<std::int32_t>::max()) {
                    usedUp = true;
                    return false;
                }
                entry.recId = id++;
                return true;
            });
            return st.ok() && usedUp ? recordIdsUsedUp() : st;
        });
    if (result.status.ok()) {
        result.nextRecordId = id;
        result.summary.imported = id - nextRecordId;
    }
    return result;
}

// Maps the values of one CSV row (one per field of the kind's CSV field list, already cut to
// the widths) to entry; false skips the row, with the reason in *why.
template <class Entry>
using CsvToEntry =
    std::function<bool(std::vector<std::string>& values, Entry& entry, std::string* why)>;

// The reasons of the rows a CSV import passes over by itself, added to summary.
void addCsvSkips(const CsvImport& rows, ImportSummary& summary);

// Appends the rows of a CSV text (csv::decode) under mapping; with a notes field (its index in
// fields, -1 for none) what has no field of its own goes there (see CsvImport). progress gets
// characters read and the text length.
template <class Table, class Entry>
ContactImport importCsvRows(FileSystem& fs, const ListKind& kind, std::string_view text,
                            const CsvFieldList& fields, const CsvMapping& mapping,
                            const TablePair& working, std::int32_t nextRecordId,
                            std::uint16_t& workingCopyCounter, const CsvToEntry<Entry>& toEntry,
                            const ExchangeProgress& progress = {}, int notesField = -1) {
    CsvImport rows(text, fields, mapping, notesField);
    std::vector<std::string> values;
    ImportSummary summary;
    std::string why;
    ContactImport result = appendImported<Table, Entry>(
        fs, kind, working, nextRecordId, workingCopyCounter, [&](Entry& entry) {
            while (rows.next(values)) {
                if (progress) {
                    progress(static_cast<long>(rows.position()), static_cast<long>(text.size()));
                }
                why.clear();
                if (!toEntry(values, entry, &why)) {
                    summary.skip(why, rows.line());
                    continue;
                }
                summary.cut += rows.rowCuts();
                summary.keptInNotes += rows.rowKeptInNotes();
                return true;
            }
            return false;
        });
    addCsvSkips(rows, summary);
    summary.imported = result.summary.imported;
    result.summary = std::move(summary);
    return result;
}

}  // namespace ledgerly
