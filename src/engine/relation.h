#pragma once
// A scan over one table: the records that satisfy a query expression, in the ascending order
// of a sort expression (equal keys in record order). top() and skip() make each record
// current in its table, where the caller reads it. A query of the form `E = constant` whose E
// is a tag's expression is answered through the index without a scan.
//
// A query or sort that does not compile leaves the relation in error: it yields no records
// and status() says why (with the position). It never falls back to "every record".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression.h"
#include "engine/field.h"
#include "engine/index_cache.h"
#include "engine/status.h"

namespace ledgerly::engine {

class IndexFile;
class Table;

class Relation {
public:
    // The relation must not outlive its table.
    explicit Relation(Table& table);
    ~Relation();
    Relation(const Relation&) = delete;
    Relation& operator=(const Relation&) = delete;

    // An empty text means every record (query) or record order (sort).
    Status setQuery(std::string_view expression);
    Status setSort(std::string_view expression);
    // The only fields the caller reads from the records of the scan (a covering read). A scan
    // that passes over the whole table then takes them during its one pass, and top() and skip()
    // make current a record image holding those fields and the deletion mark; other fields read
    // blank, and an edit of the record reads it whole first. Empty (the default): any field.
    // When the sort is a tag's order, every field read (and every field the query reads) lies
    // in the key of a tag and the index knows no record is deleted, the scan reads the index
    // alone; a number field read so holds its value in the field's own form (a blank number
    // reads 0), and a record whose text the keys may not hold byte for byte is read whole.
    void setReadFields(const std::vector<Field>& fields);

    // The table's advisory lock, held around a scan.
    Status lock();
    void unlock();

    // Makes the first match current; false when there is none (or on error).
    bool top();
    // Moves by n matches (n may be negative); false past either end.
    bool skip(int n = 1);
    // Number of matches found by the last top().
    int32_t matchCount() const { return static_cast<int32_t>(results_.size()); }
    // Records whose query the last top() evaluated: all of them for a scan, the tag's
    // candidates when an index answered.
    int32_t examined() const { return examined_; }
    // The first error of the query, the sort or the last scan; OK otherwise.
    const Status& status() const;

private:
    bool collect();
    // The answer from the index alone (see setReadFields); false when it cannot give it.
    bool collectFromIndex(IndexFile& ix, int tag, uint32_t count,
                          const std::function<const char*(uint32_t)>& source);
    // Fills image_ with the fields of entry `entry` of the order tag, and those of other tags
    // from `extra` (a row of extra_).
    void fillFromIndex(uint32_t entry, const char* extra);
    void prefetchRecord(uint32_t recno);
    // Makes result pos_ current in the table.
    bool show();

    struct Span {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    Table& table_;
    std::unique_ptr<Expression> query_;
    std::unique_ptr<Expression> sort_;
    std::string sortText_;
    Status queryStatus_;
    Status sortStatus_;
    Status status_;  // of the last scan
    int locks_ = 0;
    std::vector<uint32_t> results_;
    // The covering read: the spans of the record kept, the kept bytes of every record that
    // passed (keptWidth_ each, in record order), the row of kept_ of each result, and the
    // record image shown.
    std::vector<Span> spans_;
    uint32_t keptWidth_ = 0;
    std::vector<char> kept_;
    std::vector<uint32_t> rows_;
    std::vector<char> image_;
    std::vector<std::pair<uint32_t, uint32_t>> readFields_;  // (offset, length) in the record
    // The index-only answer: the tag entries it was read from (kept while shown), the bytes of
    // the order key copied into the record image, fields taken from other tags' keys, and the
    // order-tag entry of each result (kWholeRecord: read it).
    struct KeyCopy {
        uint32_t keyOffset = 0;
        uint32_t recordOffset = 0;
        uint32_t length = 0;
    };
    struct Column {
        uint32_t recordOffset = 0;
        uint32_t width = 0;
        uint32_t keyOffset = 0;
        uint32_t keyLength = 0;
        char fieldType = 'C';
        int decimals = 0;
        std::shared_ptr<const std::vector<char>> byRecord;  // the tag's keys by record number
    };
    static constexpr uint32_t kWholeRecord = UINT32_MAX;
    bool fromIndex_ = false;
    std::shared_ptr<const IndexEntries> snapshot_;
    const TagEntries* orderEntries_ = nullptr;
    uint32_t orderKeyLength_ = 0;
    std::vector<KeyCopy> copies_;
    std::vector<Column> columns_;
    std::vector<uint32_t> entryOf_;
    std::unique_ptr<char[]> extra_;  // per result, the fields of columns_ in turn
    size_t extraWidth_ = 0;
    // Results in record order are read on in blocks (Table::blockSource).
    bool inRecordOrder_ = false;
    bool mapped_ = false;  // the last pass read through the table's mapping
    std::function<const char*(uint32_t)> blocks_;
    size_t pos_ = 0;
    int32_t examined_ = 0;
};

}  // namespace ledgerly::engine
