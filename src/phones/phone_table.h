#pragma once
// The telephone table layer: one table (LNAME ... NOTES) and its index (tag ID_TAG on RECID)
// under a data path, normally the document's working copy ending in ".DTP". Every operation
// opens the table, works and closes it again; no handle outlives a call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/env.h"
#include "phones/phone_entry.h"

namespace ledgerly {

// The result of a table operation: ok, or a message for the user naming the file.
struct PhoneStatus {
    bool ok = true;
    std::string message;

    static PhoneStatus failure(std::string text) { return {false, std::move(text)}; }
};

class PhoneTable {
public:
    // Called once before a fill's scan with done 0, then after each listed record: records
    // done, records in the table.
    using Progress = std::function<void(long done, long total)>;
    // Takes one line of a fill in scan order; false when the list has no room for it (the fill
    // stops). A Z-to-A list reverses the lines it was given.
    using LineSink = std::function<bool(std::string line, std::int32_t recId)>;

    // Program-wide: while on, opening a table rebuilds its index (set by the merge for the open
    // after it appends).
    static bool& reindexOnOpen();

    // Tables are opened through env (tests inject failures there).
    explicit PhoneTable(std::string dataPath, engine::Env* env = engine::Env::standard());

    const std::string& dataPath() const { return dataPath_; }
    // The data path with its ".DTP" extension (any case) replaced by ".DPX", or ".DPX" appended.
    std::string indexPath() const;

    // Opens the table, creating table and index when the data file does not exist. A data file
    // that exists but cannot be read as a telephone table (damaged, or a layout without one of
    // the eleven fields or with a narrower one) is refused and left untouched.
    PhoneStatus open();

    // Appends entry as the last record. The entry's names get their first letter upper-cased
    // and its telephone count is set, in the entry itself.
    PhoneStatus append(PhoneEntry& entry);
    // Rewrites the nine texts and the count of record recNo (1 up); the RECID stays.
    PhoneStatus update(PhoneEntry& entry, std::int32_t recNo);
    // Removes record recNo; the records behind it move up by one. On failure the record stays
    // listed as it was.
    PhoneStatus remove(std::int32_t recNo);
    // Fills entry from record recNo, trailing blanks removed.
    PhoneStatus read(PhoneEntry& entry, std::int32_t recNo);
    // Fills entries from the records recNos, in that order, with one opening of the table (a
    // printout reads every listed entry).
    PhoneStatus readAll(const std::vector<std::int32_t>& recNos, std::vector<PhoneEntry>& entries);
    // The number of the last record whose RECID is recId, 0 when none (entry then unchanged);
    // entry is filled when found.
    std::int32_t findById(PhoneEntry& entry, std::int32_t recId, PhoneStatus* status = nullptr);
    // The number of records; 0 when the table cannot be read.
    std::int32_t count(PhoneStatus* status = nullptr);

    // Scans the records matching query (empty: all) in the order of the option string and
    // offers each line to sink; records with RECID 0 are skipped. recNos, when given, receives
    // the record number of every line taken, in list order (reversed for a Z-to-A list).
    PhoneStatus fillList(const LineSink& sink, const std::string& query, const std::string& options,
                         const Progress& progress = {},
                         std::vector<std::int32_t>* recNos = nullptr);

    // Appends the entries next gives until it returns false, with one opening of the table (an
    // import fills a new table this way). The names and counts are set as by append.
    PhoneStatus appendEach(const std::function<bool(PhoneEntry&)>& next);
    // Called for each record of a source before it is appended: the entry as read, records
    // done and in the source.
    using EachSourceEntry = std::function<void(PhoneEntry& entry, long done, long total)>;
    // Appends every record of the telephone table at sourcePath, in record order. The source is
    // only read: a missing one is not created and its index is not touched.
    PhoneStatus appendFrom(const std::string& sourcePath, const EachSourceEntry& each);

private:
    std::string dataPath_;
    engine::Env* env_;
};

}  // namespace ledgerly
