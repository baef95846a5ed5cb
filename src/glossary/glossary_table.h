#pragma once
// The glossary table: the field list of a glossary (TITLE, SUBJECT, THEDATE, GLOSSARY, RECID),
// its index tag ID_TAG on RECID, the mapping between a GlossaryEntry and a record, the list
// lines and the merge of another glossary table, over the table layer every list kind shares.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "glossary/glossary_entry.h"
#include "store/list_table.h"

namespace ledgerly {

class GlossaryTable {
public:
    using Progress = ListTable::Progress;
    using LineSink = ListTable::LineSink;

    static constexpr int kTitleBytes = 40;
    static constexpr int kSubjectBytes = 40;
    static constexpr int kGlossaryBytes = 4000;

    static const TableLayout& layout();
    // The line the list shows for the current record, in the order of the list preferences.
    static std::string listLine(const ListRecord& record, const std::string& options);
    // Sort, direction and line of the list preferences.
    static ListOrder listOrder(const std::string& options);
    // Fills entry from the current record.
    static void readEntry(const ListRecord& record, GlossaryEntry& entry);

    // documentName names the file in messages; the data path when empty. The index is the data
    // path with its ".DTG" extension (any case) replaced by ".DGX", or ".DGX" appended; the
    // folders of the path keep their case.
    explicit GlossaryTable(std::string dataPath, std::string documentName = {});
    // A document's entries, read and changed through the pairs its source hands out.
    GlossaryTable(TableSource& source, std::string documentName);

    ListTable& table() { return table_; }
    const std::string& dataPath() const { return table_.dataPath(); }
    const std::string& indexPath() const { return table_.indexPath(); }

    // Opens the table, creating table and index when the data file does not exist. A data file
    // that is damaged or laid out otherwise is refused and left untouched.
    FileStatus open() { return table_.open(); }

    // Appends entry as the last record with its RECID. Title and subject get their first
    // letter upper-cased, in the entry itself.
    FileStatus append(GlossaryEntry& entry);
    // Rewrites title, subject, date and text of record recNo (1 up); the RECID stays.
    FileStatus update(GlossaryEntry& entry, std::int32_t recNo);
    // Appends the entries next gives until it returns false, with one opening of the table.
    FileStatus appendEach(const std::function<bool(GlossaryEntry&)>& next);
    // Removes record recNo; the records behind it move up by one.
    FileStatus remove(std::int32_t recNo) { return table_.remove(recNo); }
    FileStatus read(GlossaryEntry& entry, std::int32_t recNo);
    // Fills entries from the records recNos, in that order, with one opening of the table.
    FileStatus readAll(const std::vector<std::int32_t>& recNos,
                       std::vector<GlossaryEntry>& entries);
    // The number of the last record whose RECID is recId, 0 when none; entry filled when found.
    std::int32_t findById(GlossaryEntry& entry, std::int32_t recId, FileStatus* status = nullptr);
    std::int32_t count(FileStatus* status = nullptr) { return table_.count(status); }

    // Scans the records matching query (empty: all) in the order of the list preferences and
    // offers each line to sink; records with RECID 0 are skipped. recNos, when given, receives
    // the record number of every line taken, in list order.
    FileStatus fillList(const LineSink& sink, const std::string& query, const std::string& options,
                        const Progress& progress = {}, std::vector<std::int32_t>* recNos = nullptr);

    // Appends every record of the glossary table at sourcePath, in record order and those with
    // RECID 0 too, each with a new RECID counted up from nextRecId; nextRecId is left one above
    // the last RECID given, so later entries never repeat a merged one. A source that cannot be
    // read as a glossary table fails before anything is appended.
    FileStatus mergeFrom(std::int32_t& nextRecId, const std::string& sourcePath,
                         const Progress& progress = {});

private:
    ListTable table_;
};

}  // namespace ledgerly
