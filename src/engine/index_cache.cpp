/*
 * Keeps the checked entries of a few index files in one process-wide list, most recently used
 * first, guarded by a single mutex. keepCheckedIndex stores entries only for a state whose file
 * times lie far enough before the check. It drops any other state of the same file and then trims
 * the list by file count and by bytes. findCheckedIndex returns the entries for an exact state and
 * moves them to the front; the forget calls drop one file or everything. KeysByRecord builds a
 * per-record key table once, under its own mutex.
 */
#include "engine/index_cache.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace ledgerly::engine {

namespace {

// One kept index: the environment and exact state it was checked for, the shared entries, and
// their size as bytesOf counted it.
struct Kept {
    Env* env;
    IndexState state;
    std::shared_ptr<IndexEntries> entries;
    size_t bytes;
};

// Files kept at most, and the bytes of entries kept at most; the least recently used goes first.
constexpr size_t kKeepFiles = 4;
constexpr size_t kKeepBytes = size_t{1} << 30;

std::mutex& lockOf() {
    static std::mutex m;
    return m;
}

std::list<Kept>& kept() {
    static std::list<Kept> list;
    return list;
}

// Counts key bytes plus four bytes per record number; byRecord tables are not counted. Example:
// 100 keys of 8 bytes give 800 + 400 = 1200.
size_t bytesOf(const IndexEntries& entries) {
    size_t n = 0;
    for (const auto& t : entries) {
        n += t.keys.size() + t.recnos.size() * sizeof(uint32_t);
    }
    return n;
}

}  // namespace

int64_t wallClockNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

std::shared_ptr<IndexEntries> findCheckedIndex(Env* env, const IndexState& state) {
    std::lock_guard<std::mutex> g(lockOf());
    auto& list = kept();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->env == env && it->state == state) {
            // Splicing moves the hit to the front without copying, making it the most recently
            // used. The returned pointer shares the entries with the list.
            list.splice(list.begin(), list, it);
            return list.front().entries;
        }
    }
    return nullptr;
}

void keepCheckedIndex(Env* env, const IndexState& state, std::shared_ptr<IndexEntries> entries,
                      int64_t checkedAtNs) {
    // Another environment may be a test's, whose reads must really happen.
    if (env != Env::standard() || entries == nullptr) {
        return;
    }
    // Example: with a check at 10.00 s and the 0.1 s margin, a file last touched at 9.85 s is kept
    // and one touched at 9.95 s is not.
    const int64_t newest = std::max(state.file.mtimeNs, state.file.ctimeNs);
    if (newest > checkedAtNs - kRacyMarginNs) {
        return;
    }
    const size_t bytes = bytesOf(*entries);
    std::lock_guard<std::mutex> g(lockOf());
    auto& list = kept();
    // Any older state of the same device and inode is dropped, so one file takes at most one slot.
    for (auto it = list.begin(); it != list.end();) {
        bool sameFile = it->env == env && it->state.file.dev == state.file.dev &&
                        it->state.file.ino == state.file.ino;
        it = sameFile ? list.erase(it) : std::next(it);
    }
    list.push_front(Kept{env, state, std::move(entries), bytes});
    size_t total = 0;
    size_t files = 0;
    for (auto it = list.begin(); it != list.end();) {
        total += it->bytes;
        ++files;
        // The front entry, just added, always stays, even past the byte limit. An entry that does
        // not fit is removed and its bytes are taken back out, so smaller entries further back may
        // still stay.
        if (files > 1 && (files > kKeepFiles || total > kKeepBytes)) {
            total -= it->bytes;
            --files;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void forgetCheckedIndex(Env* env, dev_t dev, ino_t ino) {
    std::lock_guard<std::mutex> g(lockOf());
    auto& list = kept();
    for (auto it = list.begin(); it != list.end();) {
        bool sameFile = it->env == env && it->state.file.dev == dev && it->state.file.ino == ino;
        it = sameFile ? list.erase(it) : std::next(it);
    }
}

void forgetCheckedIndexes() {
    std::lock_guard<std::mutex> g(lockOf());
    kept().clear();
}

std::shared_ptr<const std::vector<char>> KeysByRecord::get(const std::vector<char>& keys,
                                                           const std::vector<uint32_t>& recnos,
                                                           uint32_t keyLength) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Built once, under the lock, from the first call's arguments. Later calls return the same
    // vector whatever they pass, until reset.
    if (!byRecord_) {
        uint32_t last = 0;
        for (uint32_t r : recnos) {
            last = std::max(last, r);
        }
        // Example: recnos {3, 1} with keyLength 2 give 8 bytes: entry 0's key goes to offset 6 and
        // entry 1's to offset 2, and bytes 0 to 1 stay unused.
        auto made = std::make_shared<std::vector<char>>((size_t{last} + 1) * keyLength);
        for (size_t i = 0; i < recnos.size(); ++i) {
            std::memcpy(made->data() + size_t{recnos[i]} * keyLength, keys.data() + i * keyLength,
                        keyLength);
        }
        byRecord_ = std::move(made);
    }
    return byRecord_;
}

void KeysByRecord::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    byRecord_.reset();
}

}  // namespace ledgerly::engine
