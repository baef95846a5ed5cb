#pragma once
// The reminder table: REMINDER, RDATE, ADATE, CATEGORY and RECID, with the tags ID_TAG on RECID
// and DATE_TAG on RDATE in the .DRX index, over the table layer every list kind shares. Every
// operation opens the table, works and closes it again.
#include <cstdint>
#include <functional>
#include <string>

#include "reminders/reminder_record.h"
#include "store/list_table.h"

namespace ledgerly {

class ReminderTable {
public:
    enum Field { REMINDER, RDATE, ADATE, CATEGORY, RECID };

    static const TableLayout& layout();

    // The period queries, all on RDATE by prefix; the index answers them by range.
    static std::string dayQuery(const CalendarDate& day);
    static std::string spanQuery(const CalendarDate& first, const CalendarDate& last);
    static std::string monthQuery(int year, int month);
    static std::string yearQuery(int year);

    // documentName names the file in messages; the data path when empty.
    explicit ReminderTable(std::string dataPath, std::string documentName = {});
    // A document's entries, read and changed through the pairs its source hands out.
    ReminderTable(TableSource& source, std::string documentName);

    ListTable& table() { return table_; }
    const std::string& dataPath() const { return table_.dataPath(); }
    // The data path with ".DTR" (any case) replaced by ".DRX", or ".DRX" appended.
    const std::string& indexPath() const { return table_.indexPath(); }

    FileStatus open() { return table_.open(); }
    // Appends record with its RECID.
    FileStatus append(const ReminderRecord& record);
    // Rewrites text, dates and category of record recNo; the RECID stays. Record number 0 (an
    // identifier that was not found) changes nothing.
    FileStatus update(const ReminderRecord& record, std::int32_t recNo);
    // Removes record recNo and packs the table: later records move up, identifiers stay.
    // Record number 0 removes nothing.
    FileStatus remove(std::int32_t recNo);
    FileStatus read(ReminderRecord& record, std::int32_t recNo);
    // The number of the last record whose RECID is recId, 0 when none (record then unchanged).
    std::int32_t findById(ReminderRecord& record, std::int32_t recId, FileStatus* status = nullptr);
    std::int32_t count(FileStatus* status = nullptr) { return table_.count(status); }

    // The records matching query (empty: all) in RDATE order, RECID 0 skipped; visit returns
    // false to stop. progress hears first (0, records in the table), then each record taken.
    using Visit = std::function<bool(const ListRecord&)>;
    FileStatus enumerate(const std::string& query, const Visit& visit,
                         const ListTable::Progress& progress = {});

    // The record of the current row of a scan.
    static void readRecord(const ListRecord& row, ReminderRecord& record);
    static void writeRecord(ListRecord& row, const ReminderRecord& record);

private:
    ListTable table_;
};

}  // namespace ledgerly
