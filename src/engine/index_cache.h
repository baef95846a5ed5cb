#pragma once
// Index entries already read and checked, kept across close and reopen. Every operation of the
// program opens its index, and reading and checking all entries on each first use would make
// one lookup cost as much as the whole index. The entries are kept for one file identity
// (device, inode, size, modification and change times) and the header they were read with:
// any write changes the identity, and the next use reads and checks the file again.
//
// A file clock ticks coarsely: a write in the same tick as the check could leave the times
// unchanged. Entries are therefore kept only for a file whose times lie well before the check
// began; a file written just now is checked again on its next use.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/env.h"

namespace ledgerly::engine {

// Each record's key laid out by record number (keyLength bytes from record 1 on, record 0's
// unused), made once on first use for entries that do not change any more: entries kept by the
// index cache are shared and never changed in place. A copy starts without it, and IndexFile
// drops it before changing the entries it owns.
class KeysByRecord {
public:
    KeysByRecord() = default;
    KeysByRecord(const KeysByRecord&) {}
    KeysByRecord& operator=(const KeysByRecord&) {
        reset();
        return *this;
    }
    std::shared_ptr<const std::vector<char>> get(const std::vector<char>& keys,
                                                 const std::vector<uint32_t>& recnos,
                                                 uint32_t keyLength) const;
    void reset();

private:
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const std::vector<char>> byRecord_;
};

// The sorted entries of one tag: keys of keyLength bytes each, and their record numbers.
struct TagEntries {
    std::vector<char> keys;
    std::vector<uint32_t> recnos;
    KeysByRecord byRecord;
};
using IndexEntries = std::vector<TagEntries>;  // one per tag, in header order

// The file and the header fields that describe its entries.
struct IndexState {
    FileIdentity file;
    uint32_t headerLength = 0;
    uint32_t baseBytes = 0;
    uint32_t baseCrc = 0;
    uint32_t logBytes = 0;
    uint32_t logCrc = 0;

    bool operator==(const IndexState&) const = default;
};

// The file times must be older than the check by this much for its entries to be kept.
constexpr int64_t kRacyMarginNs = 100'000'000;

// The entries checked for exactly this state, or null.
std::shared_ptr<IndexEntries> findCheckedIndex(Env* env, const IndexState& state);
// Keeps entries read and checked from a file in `state`; the check began at `checkedAtNs`
// (wall clock, nanoseconds since 1970). Ignored for a file written too close to the check.
void keepCheckedIndex(Env* env, const IndexState& state, std::shared_ptr<IndexEntries> entries,
                      int64_t checkedAtNs);
// Forgets what is kept for a file that is being changed or replaced.
void forgetCheckedIndex(Env* env, dev_t dev, ino_t ino);
// Forgets everything kept, as in a process that just started.
void forgetCheckedIndexes();
// The wall clock in nanoseconds since 1970, as file times count.
int64_t wallClockNs();

}  // namespace ledgerly::engine
