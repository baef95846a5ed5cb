#pragma once
// The table layer of every list kind: one dBASE table laid out by the kind's field list and its
// index file with the kind's tags, under a data path (normally the document's working copy).
// Every operation opens the table, works and closes it again; no handle outlives a call. A
// kind maps its entry to and from the record through ListRecord, by position in its field list.
//
//   constexpr TableField kFields[] = {{"NAME", 'C', 30}, {"RECID", 'N', 12}};
//   constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}};
//   constexpr TableLayout kLayout{kFields, kTags, "word list table"};
//   ListTable table(kLayout, "/tmp/W.DTG", "/tmp/W.DGX", "Words.gls");
//   table.append([&](ListRecord& r) { r.assign(0, "Apple"); r.assignInt(1, 7); });
//   table.scan("", "NAME", [&](const ListRecord& r) { ...; return true; });
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace engine {
class Env;
class Table;
}  // namespace engine

struct TableField {
    const char* name;
    char type;  // 'C' text, 'N' number
    int length;
};

struct TableTag {
    const char* name;
    const char* expression;
};

// A kind's table: its fields in creation order (one of them "RECID"), the tags of its index,
// and what the messages call it ("telephone directory table").
struct TableLayout {
    std::span<const TableField> fields;
    std::span<const TableTag> tags;
    const char* description;
};

// The current record of an open table; fields by their position in the layout.
class ListRecord {
public:
    std::string text(int field) const;  // trailing blanks removed
    std::int32_t integer(int field) const;
    void assign(int field, const std::string& text);
    void assignInt(int field, std::int32_t value);
    std::int32_t recordNumber() const;
    // The record's RECID; 0 when the layout has none.
    std::int32_t recId() const { return recIdField_ >= 0 ? integer(recIdField_) : 0; }

private:
    friend class ListTable;
    ListRecord(engine::Table& table, const std::vector<int>& fields, int recIdField)
        : table_(table), fields_(fields), recIdField_(recIdField) {}
    engine::Table& table_;
    const std::vector<int>& fields_;
    int recIdField_;
};

// Where a document's table pair lies for reading, and the one gate every change passes. A
// document opened from disk reads its own pair in place (through an Env that cannot write it)
// until the first change makes the working copy.
class TableSource {
public:
    virtual ~TableSource() = default;
    // The pair reads use and the Env that opens it; fails when the pair cannot be read as it was
    // opened (changed by another program).
    virtual FileStatus readPair(TablePair* pair, engine::Env** env) = 0;
    // The pair changes go to, the working copy made first when there is none; Code::Cancelled
    // when the user stops its copy (nothing changed).
    virtual FileStatus writablePair(TablePair* pair, engine::Env** env) = 0;
};

// How a kind lists its records: the sort expression of the scan, the direction of the list
// (a Z-to-A list shows the scan reversed) and the text of one line.
struct ListOrder {
    std::string sort;
    bool ascending = true;
    std::function<std::string(const ListRecord&)> line;
    // The fields line reads (positions in the layout). With them a fill takes only those fields
    // of each record, in one pass over the table; empty: line may read any field.
    std::vector<int> reads{};
};

class ListTable {
public:
    using Read = std::function<void(const ListRecord&)>;
    using Write = std::function<void(ListRecord&)>;
    // Takes one record of a scan; false stops the scan.
    using Visit = std::function<bool(const ListRecord&)>;
    // Called before a scan's first record with done 0 (a second time, with the smaller total,
    // once the pass has found deleted records), then after each record taken: records taken,
    // records in the table (deleted ones left out).
    using Progress = std::function<void(long done, long total)>;

    // Program-wide: while on, opening a table rebuilds its index (set by a merge for the open
    // after it appends).
    static bool& reindexOnOpen();

    // documentName is what messages call the file: the user's document, not the working copy.
    ListTable(const TableLayout& layout, std::string dataPath, std::string indexPath,
              std::string documentName);

    // Reads and changes go to the pairs source hands out (the source outlives the table).
    ListTable(const TableLayout& layout, TableSource& source, std::string documentName);

    // The pair of the last operation (of the construction before any).
    const std::string& dataPath() const { return dataPath_; }
    const std::string& indexPath() const { return indexPath_; }
    // Tests count or break the table's file operations here.
    void setEnv(engine::Env* env) { env_ = env; }

    // Opens the table, creating table and index when the data file does not exist. A data file
    // that exists but is damaged, or lacks a field of the layout or has it with another type,
    // is refused and left untouched. A missing or damaged index is rebuilt.
    FileStatus open();
    // True when the last opening found the index missing or damaged and built it anew.
    bool indexRebuilt() const { return indexRebuilt_; }

    // Appends a record that write fills.
    FileStatus append(const Write& write);
    // The record number the last append() of this object gave its record; 0 before one.
    std::int32_t lastAppended() const { return lastAppended_; }
    // Lets write change record recNo (1 up).
    FileStatus update(std::int32_t recNo, const Write& write);
    // Appends records while next fills one and returns true, with one opening of the table (an
    // import or a merge adds many records at once).
    using Next = std::function<bool(ListRecord&)>;
    FileStatus appendEach(const Next& next);
    // Appends a record for each stored record of source (another table of this layout) not
    // marked deleted, read in file order in large blocks, with one opening of each table; copy
    // fills the new record from the source's and says whether to take it. Reading stops at the
    // first Stop.
    enum class CopyStep { Take, Skip, Stop };
    using CopyRecord = std::function<CopyStep(const ListRecord& from, ListRecord& to)>;
    FileStatus appendFrom(ListTable& source, const CopyRecord& copy);
    // Removes record recNo by marking it deleted: from then on no scan, count, search by RECID
    // or read sees it (NotFound), and no record number moves. On failure the record stays as
    // it was. The marked records leave the file with pack() (the document packs its working
    // copy before saving it), so a delete costs one written byte however large the table.
    FileStatus remove(std::int32_t recNo);
    // Rewrites the table without its deleted records (the records behind each move up) and
    // renumbers the index; crash-safe. Costs a pass over the deletion marks when none is set.
    FileStatus pack();
    FileStatus read(std::int32_t recNo, const Read& read);
    // Reads the records recNos with one opening of the table; read gets each one with its
    // position in recNos, in that order or, when they are many, in file order. Stops at the
    // first record that cannot be read.
    FileStatus readEach(const std::vector<std::int32_t>& recNos,
                        const std::function<void(std::size_t, const ListRecord&)>& read);
    // The number of the last record whose RECID is recId, 0 when none; read sees it when found.
    std::int32_t findById(std::int32_t recId, const Read& read, FileStatus* status = nullptr);
    // The number of records not deleted; 0 when the table cannot be read.
    std::int32_t count(FileStatus* status = nullptr);

    // Visits the records matching query (empty: all) in the order of sort (empty: record
    // order); records with RECID 0 are skipped and not counted. reads, when given, names the
    // only fields visit reads (positions in the layout; RECID is always there).
    FileStatus scan(const std::string& query, const std::string& sort, const Visit& visit,
                    const Progress& progress = {}, const std::vector<int>& reads = {});

    // Takes one line of a fill in scan order; false when the list has no room for it (the fill
    // stops).
    using LineSink = std::function<bool(std::string line, std::int32_t recId)>;
    // Scans in order's sort and offers each record's line to sink. recNos, when given, receives
    // the record number of every line taken, in list order (reversed for a Z-to-A list).
    FileStatus fillList(const ListOrder& order, const LineSink& sink, const std::string& query,
                        const Progress& progress = {}, std::vector<std::int32_t>* recNos = nullptr);

private:
    struct Open;
    // Opens the pair to read, or with write the pair to change (through the source's gate).
    FileStatus openTable(Open& out, bool write = false);
    FileStatus failure(const std::string& what) const;
    // NotFound: record recNo is marked deleted.
    FileStatus deletedRecord(std::int32_t recNo) const;
    FileStatus fromEngine(const std::string& what, const engine::Status& st) const;
    FileStatus closeTable(Open& t) const;
    // Opens, moves to recNo, runs step on the record and closes.
    FileStatus atRecord(std::int32_t recNo, const std::function<void(Open&)>& step,
                        bool write = false);

    const TableLayout* layout_;
    std::string dataPath_;
    std::string indexPath_;
    std::string documentName_;
    engine::Env* env_;
    TableSource* source_ = nullptr;
    int recIdField_ = -1;
    bool indexRebuilt_ = false;
    std::int32_t lastAppended_ = 0;
};

}  // namespace ledgerly
