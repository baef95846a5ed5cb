#pragma once
// The index file of a table (format in doc/index-file.md): named tags, each the ascending
// (key, record number) pairs of its key expression over every record. Opening reads only the
// header; the entries are read and checked on first use, and kept for later opens of the same
// unchanged file (index_cache.h). Appends and changes go to a log at the end of the file,
// merged into the sorted entries when it grows or the index is rebuilt.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/env.h"
#include "engine/expression.h"
#include "engine/field.h"
#include "engine/index_cache.h"
#include "engine/record_layout.h"
#include "engine/status.h"

namespace ledgerly::engine {

class IndexFile {
public:
    using RecordSource = std::function<const char*(uint32_t recno)>;

    // Null with Corrupt for a damaged or foreign file, or one whose record count differs from
    // the table's; NotFound when missing.
    static std::unique_ptr<IndexFile> open(Env* env, const std::string& path,
                                           const RecordLayout& layout, uint32_t tableCount,
                                           Status* status);
    // A new index with these tags, built from `count` records.
    static std::unique_ptr<IndexFile> create(Env* env, const std::string& path,
                                             const RecordLayout& layout,
                                             const std::vector<TagSpec>& tags, uint32_t count,
                                             const RecordSource& records, Status* status);
    ~IndexFile();

    Status rebuild(uint32_t count, const RecordSource& records);
    Status added(uint32_t recno, const char* record);
    Status changed(uint32_t recno, const char* before, const char* after);
    // After a pack: newNumber[old - 1] is the new number of old record `old`, 0 if removed.
    Status packed(const std::vector<uint32_t>& newNumber, uint32_t newCount,
                  const RecordSource& records);
    Status close(uint32_t tableCount);

    int tagCount() const { return static_cast<int>(tags_.size()); }
    const std::string& tagName(int tag) const { return tags_[tag].name; }
    // The tag whose key expression reads the same as `expression` (blanks and case aside).
    int findTagByExpression(std::string_view expression) const;
    const Expression& tagExpression(int tag) const { return *tags_[tag].expr; }
    // Record numbers whose key equals `key` (compared as the tag stores keys), in record order.
    Status equal(int tag, std::string_view key, std::vector<uint32_t>* out, uint32_t count,
                 const RecordSource& records);
    // Record numbers whose keys lie within range (expression.h), in key order.
    Status range(int tag, const Expression::KeyRange& range, std::vector<uint32_t>* out,
                 uint32_t count, const RecordSource& records);
    // Every record number in key order.
    Status ordered(int tag, std::vector<uint32_t>* out, uint32_t count,
                   const RecordSource& records);
    // The entries of every tag, loaded and checked as for ordered(). The snapshot stays as it
    // is while held: a later change of the index works on a copy of its own.
    Status entries(std::shared_ptr<const IndexEntries>* out, uint32_t count,
                   const RecordSource& records);
    // Records of the table marked deleted, and records whose text in a field of a key was read
    // as Windows-1252 (so the key does not hold its stored bytes), kept in step with the
    // entries: every build counts them, appends and changes adjust them. nullopt when this
    // index does not know (written before they were kept, or built past unreadable records).
    std::optional<uint32_t> deletedCount() const;
    std::optional<uint32_t> convertedCount() const;

    // Decodes an index file image without a table (for the fuzzer and damage checks).
    static Status check(std::string_view bytes);

private:
    struct Tag {
        std::string name;
        std::string expression;
        std::unique_ptr<Expression> expr;
        uint32_t keyLength = 0;
    };
    IndexFile(Env* env, std::string path, int fd);
    Status load(uint32_t count, const RecordSource& records);
    Status loadFromFile();
    // The entries from the index cache, or read and checked from the file (then kept).
    Status loadChecked();
    Status writeAll();
    Status writeHeader();
    void logEntry(uint8_t op, uint32_t tag, uint32_t recno, const char* key);
    Status writeLog();
    static void applyNet(TagEntries& e, uint32_t keyLength,
                         const std::unordered_map<std::string, int>& net);
    static void insertEntry(TagEntries& e, uint32_t keyLength, const char* key, uint32_t recno);
    static void removeEntry(TagEntries& e, uint32_t keyLength, const char* key, uint32_t recno);
    // The loaded entries, unshared so that they may be changed.
    IndexEntries& ownEntries();
    // The file is about to change: what the index cache keeps of it no longer holds.
    void forgetChecked();
    bool stateOfFile(IndexState* out);
    void keyOf(const Tag& t, const char* record, char* out) const;
    void buildFrom(uint32_t count, const RecordSource& records);

    Env* env_;
    std::string path_;
    int fd_ = -1;
    std::vector<Tag> tags_;
    std::shared_ptr<IndexEntries> entries_;  // one per tag once loaded; maybe shared with the cache
    const RecordLayout* layout_ = nullptr;
    uint32_t tableCount_ = 0;
    uint32_t headerLength_ = 0;
    uint32_t baseBytes_ = 0;
    uint32_t baseCrc_ = 0;
    uint32_t logCount_ = 0;
    uint32_t logBytes_ = 0;
    uint32_t logCrc_ = 0;
    uint32_t deleted_ = 0xFFFFFFFFu;    // ix::kCountUnknown
    uint32_t converted_ = 0xFFFFFFFFu;  // ix::kCountUnknown
    // Text fields held whole in some tag's key, (offset, length) in the record.
    std::vector<std::pair<uint32_t, uint32_t>> keyTexts_;
    void findKeyTexts();
    // Whether a text field of keyTexts_ in `record` is not UTF-8 (read as Windows-1252).
    bool convertedText(const char* record) const;
    bool loaded_ = false;
    bool headerDirty_ = false;
    std::vector<uint32_t> baseCounts_;  // entries per tag in the sorted region on disk
    std::vector<char> scratch_;         // log entries not yet written
    static constexpr size_t kPendingLogBytes = 256 << 10;
};

}  // namespace ledgerly::engine
