#pragma once
// The telephone table: the field list of a directory (LNAME ... NOTES), its index tag ID_TAG on
// RECID, the mapping between a PhoneEntry and a record, and the directory's list lines, over the
// table layer every list kind shares.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "phones/phone_entry.h"
#include "store/list_table.h"

namespace ledgerly {

class PhoneTable {
public:
    using Progress = ListTable::Progress;
    // Takes one line of a fill in scan order; false when the list has no room for it (the fill
    // stops). A Z-to-A list reverses the lines it was given.
    using LineSink = std::function<bool(std::string line, std::int32_t recId)>;

    static const TableLayout& layout();
    // The line the list shows for the current record, in the order of the option string.
    static std::string listLine(const ListRecord& record, const std::string& options);
    // The list order of the option string: sort, direction, line and the fields it reads.
    static ListOrder listOrder(const std::string& options);

    // documentName names the file in messages; the data path when empty.
    explicit PhoneTable(std::string dataPath, std::string documentName = {});
    // A document's entries, read and changed through the pairs its source hands out.
    PhoneTable(TableSource& source, std::string documentName);

    ListTable& table() { return table_; }
    const std::string& dataPath() const { return table_.dataPath(); }
    // The data path with its ".DTP" extension (any case) replaced by ".DPX", or ".DPX" appended.
    const std::string& indexPath() const { return table_.indexPath(); }

    // Opens the table, creating table and index when the data file does not exist. A data file
    // that exists but cannot be read as a telephone table (damaged, or a layout without one of
    // the eleven fields or with one of another type) is refused and left untouched.
    FileStatus open() { return table_.open(); }

    // Appends entry as the last record. The entry's names get their first letter upper-cased
    // and its telephone count is set, in the entry itself.
    FileStatus append(PhoneEntry& entry);
    // Rewrites the nine texts and the count of record recNo (1 up); the RECID stays.
    FileStatus update(PhoneEntry& entry, std::int32_t recNo);
    // Appends the entries next gives until it returns false, with one opening of the table. The
    // names and counts are set as by append.
    FileStatus appendEach(const std::function<bool(PhoneEntry&)>& next);
    // Called for each record of a source before it is appended: the entry as read, records
    // done and in the source.
    using EachSourceEntry = std::function<void(PhoneEntry& entry, long done, long total)>;
    // Appends every listed record of the telephone table at sourcePath, in record order.
    FileStatus appendFrom(const std::string& sourcePath, const EachSourceEntry& each);
    // Removes record recNo; the records behind it move up by one. On failure the record stays
    // listed as it was.
    FileStatus remove(std::int32_t recNo) { return table_.remove(recNo); }
    // Fills entry from record recNo, trailing blanks removed.
    FileStatus read(PhoneEntry& entry, std::int32_t recNo);
    // Fills entries from the records recNos, in that order, with one opening of the table (a
    // printout reads every listed entry).
    FileStatus readAll(const std::vector<std::int32_t>& recNos, std::vector<PhoneEntry>& entries);
    // The number of the last record whose RECID is recId, 0 when none (entry then unchanged);
    // entry is filled when found.
    std::int32_t findById(PhoneEntry& entry, std::int32_t recId, FileStatus* status = nullptr);
    std::int32_t count(FileStatus* status = nullptr) { return table_.count(status); }

    // Scans the records matching query (empty: all) in the order of the option string and
    // offers each line to sink; records with RECID 0 are skipped. recNos, when given, receives
    // the record number of every line taken, in list order (reversed for a Z-to-A list).
    FileStatus fillList(const LineSink& sink, const std::string& query, const std::string& options,
                        const Progress& progress = {}, std::vector<std::int32_t>* recNos = nullptr);

    // Fills entry from the current record.
    static void readEntry(const ListRecord& record, PhoneEntry& entry);

private:
    ListTable table_;
};

}  // namespace ledgerly
