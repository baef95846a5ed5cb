#pragma once
// An open dBASE III table (format in doc/dbase-table.md) and its optional index file.
//
// A table has a current record: go() makes a stored record current, appendStart() a blank
// new one. Reads see the current record; assignments change it and are written when another
// record is made current, on flush() and on close(). append() adds the new record at the end
// and keeps every tag of the index right; so do changes, deleteRecord() and pack().
// Writes take the table's advisory lock and keep it until close (tables live for one
// operation); lock() holds it across several reads (a relation's scan). Nothing here throws;
// failures come back as a Status.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_header.h"
#include "engine/env.h"
#include "engine/field.h"
#include "engine/mapping_cache.h"
#include "engine/record_layout.h"
#include "engine/status.h"

namespace ledgerly::engine {

class IndexFile;
class Relation;

class Table {
public:
    // Opens an existing table; null when the file is missing (status NotFound, nothing else
    // happens), damaged (Corrupt) or unreadable (IoError). A record count larger than the
    // file holds is cut to the complete records present.
    static std::unique_ptr<Table> open(const std::string& path, Status* status = nullptr,
                                       Env* env = Env::standard());
    // Creates a new empty table, readable by its owner only (0600); fails (InvalidArgument) for a
    // bad field list and (IoError) when the name is taken, a symbolic link included, so no data
    // is ever overwritten by a create. Packs and index rebuilds write their files the same way.
    static std::unique_ptr<Table> create(const std::string& path,
                                         const std::vector<FieldSpec>& fields,
                                         Status* status = nullptr, Env* env = Env::standard());
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Writes the pending record and the header, closes table and index. Safe to call twice.
    Status close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // --- Index file: one per table, with named tags.
    // NotFound when missing, Corrupt when damaged, foreign or out of step with the table: the
    // table then has no index and the caller recreates it.
    Status openIndex(const std::string& path);
    // Creates (or replaces) the index file with these tags and builds it from the records.
    Status createIndex(const std::string& path, const std::vector<TagSpec>& tags);
    Status reindex();
    bool hasIndex() const { return index_ != nullptr; }

    // --- Fields
    int fieldCount() const { return static_cast<int>(layout_.fields().size()); }
    Field field(std::string_view name) const { return Field(layout_.find(name)); }
    const FieldInfo& fieldInfo(Field f) const { return layout_.fields()[f.index()]; }
    const RecordLayout& layout() const { return layout_; }

    // --- Records (numbers from 1)
    int32_t recordCount() const { return static_cast<int32_t>(count_); }
    int32_t recordNumber() const { return recno_; }  // 0 while appending or before go()
    Status go(int32_t recno);
    void appendStart();  // blank new record, current until append()
    Status append();     // adds it as the last record, which becomes current
    // A run of appends (an import, a merge): from beginAppends() on, appended records are kept in
    // memory and written about a megabyte at a time, with their index keys, and the rest at
    // endAppends(), flush(), close() or the next read of the stored records. A write that fails
    // is reported by the call that made it (an append, flush, close...); the table then ends at
    // its last record written before that block and the index never lists the lost ones. As with
    // single appends, the count in the header follows at flush or close.
    void beginAppends();
    Status endAppends();
    bool isDeleted() const { return cur_ != nullptr && cur_[0] == dbf::kDeleted; }
    Status deleteRecord();  // marks the current record deleted
    Status recallRecord();  // clears the deletion mark of the current record
    Status pack();          // removes deleted records; crash-safe, index kept right
    Status flush();         // writes a changed current record
    // Visits every stored record in file order with its number and bytes (valid during the
    // call only), reading the file in large blocks: on a large table far cheaper than touching
    // the page of each record through the mapping. visit returns false to stop. The current
    // record is written first if changed and stays current.
    Status forEachRecord(const std::function<bool(uint32_t recno, const char* bytes)>& visit);
    // Makes every stored record current in turn, in file order, read in blocks as forEachRecord
    // does, and calls visit, which reads its fields (an edit reads the record from the file
    // first). visit returns false to stop. Afterwards no record is current.
    Status forEachCurrent(const std::function<bool()>& visit);
    // The largest table (bytes of records) a relation's pass reads through the mapping rather
    // than in blocks: 64 MiB. Tests lower it to read small tables in blocks.
    static uint64_t& mappedScanLimit();

    // --- Field values of the current record (empty when there is none)
    // Text: cut to the field width in bytes at a UTF-8 boundary, blank-padded. In number
    // fields the text is right-aligned; a value too wide becomes asterisks.
    void assign(Field f, std::string_view text);
    // Number right-aligned (with the field's decimals); asterisks when too wide.
    void assignInt(Field f, int32_t value);
    // The stored bytes, blank padding included; valid until the record changes.
    std::string_view raw(Field f) const;
    // The value as UTF-8 with trailing blanks removed (Windows-1252 bytes are converted).
    std::string text(Field f) const;
    double number(Field f) const;
    int32_t integer(Field f) const;  // the number cut toward zero, clamped to 32 bits

    // --- Advisory lock of the table file, counted: each lock() needs its unlock(). After a
    // write the lock stays until close.
    Status lock();
    void unlock();

private:
    friend class Relation;
    Table(Env* env, std::string path, int fd, dbf::Header header, Mapping mapping);

    // Bytes of stored record `recno` (1..count_), or nullptr on a read failure.
    const char* recordAt(uint32_t recno);
    // Maps the pages of every record ahead of a scan of all of them.
    void willReadAll();
    // Whether a pass over every record reads through the mapping rather than in blocks: for a
    // small table, whose pages are soon touched and then stay mapped for later scans. The first
    // touch of each page of a large table costs several times more than reading it.
    bool scansThroughMapping() const {
        return uint64_t{count_} * header_.recordLength <= mappedScanLimit();
    }

    Status ensureMapped(uint64_t end);
    // Makes `bytes` current as record recno: a copy of the record read in a block, or an image
    // holding only some fields of it (a relation's covering read; another field reads blank).
    // An edit reads the whole record from the file first.
    void showPartial(int32_t recno, const char* bytes);
    // The whole record again in place of a partial one (its bytes are about to go away).
    void leavePartial();
    // Records for a pass in ascending order (an index build): served from blocks of about a
    // megabyte read at once; nullptr where a block cannot be read.
    std::function<const char*(uint32_t)> blockSource();
    // Points cur_ at stored record recno (1..count_), read by hand when the mapping fails.
    Status load(int32_t recno);
    void dropMapping();
    Status refreshCount();
    Status acquireLock();
    Status lockForWrite();
    Status writeHeaderPrefix();
    Status writeRecord(uint32_t recno, const char* bytes);
    // Writes the records a run of appends holds in memory, then their index keys.
    Status writePendingAppends();
    // Writes a changed current record (flush() also writes a count left pending by appends).
    Status writeCurrent();
    char* editable();
    IndexFile* index();  // the index, or nullptr

    Env* env_;
    std::string path_;
    int fd_ = -1;
    dbf::Header header_;
    RecordLayout layout_;
    uint32_t count_ = 0;
    Mapping map_;                // read-only view of the file, shared through the mapping cache
    std::vector<char> buf_;      // record being edited or appended, then the EOF marker
    const char* cur_ = nullptr;  // current record: into map_ or buf_
    int32_t recno_ = 0;
    bool appending_ = false;
    bool dirty_ = false;
    bool partial_ = false;         // cur_ holds some fields only (showPartial)
    bool modified_ = false;        // anything written: the header date is renewed at close
    bool prefixCurrent_ = false;   // the header on disk has today's date and the count
    bool countPending_ = false;    // appended records the header on disk does not count yet
    int lockDepth_ = 0;            // lock() calls not yet undone
    bool flockHeld_ = false;       // the flock on fd_ is ours
    bool wroteUnderLock_ = false;  // a write happened: the lock is kept until close
    std::unique_ptr<IndexFile> index_;
    bool appendRun_ = false;     // between beginAppends() and endAppends()
    std::vector<char> pending_;  // appended records not yet written, in record order
    uint32_t pendingFirst_ = 0;  // the record number of the first of them
    static constexpr size_t kPendingAppendBytes = 1 << 20;
};

// Closes every table still open in this process, writing their changes.
void closeAll();

// The parts of an 8-digit date text YYYYMMDD; 0 when the text is too short or not digits.
int dateYear(std::string_view date);
int dateMonth(std::string_view date);
int dateDay(std::string_view date);

}  // namespace ledgerly::engine
