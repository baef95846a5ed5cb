// The index file's log of appends and changes, and loading the entries with the log merged.
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "engine/coding.h"
#include "engine/crc32.h"
#include "engine/index_file.h"
#include "engine/index_format.h"

namespace ledgerly::engine {

namespace {
constexpr auto& get32 = coding::getLe32;
constexpr auto& put32 = coding::putLe32;
}  // namespace

void IndexFile::logEntry(uint8_t op, uint32_t tag, uint32_t recno, const char* key) {
    size_t at = scratch_.size();
    scratch_.resize(at + 6 + tags_[tag].keyLength);
    char* p = scratch_.data() + at;
    p[0] = static_cast<char>(op);
    p[1] = static_cast<char>(tag);
    put32(p + 2, recno);
    std::memcpy(p + 6, key, tags_[tag].keyLength);
    ++logCount_;
}

Status IndexFile::writeLog() {
    if (scratch_.empty()) {
        return headerDirty_ ? writeHeader() : Status::success();
    }
    off_t at = static_cast<off_t>(uint64_t{headerLength_} + baseBytes_ + logBytes_);
    bool ok = env_->writeAt(fd_, scratch_.data(), scratch_.size(), at);
    int err = errno;
    if (ok) {
        logCrc_ = crc32(scratch_.data(), scratch_.size(), logCrc_);
        logBytes_ += static_cast<uint32_t>(scratch_.size());
    }
    scratch_.clear();
    if (!ok) {
        return Status::ioError("cannot write " + path_, err);
    }
    return writeHeader();
}

void IndexFile::insertEntry(TagEntries& t, uint32_t kl, const char* key, uint32_t recno) {
    // First position whose (key, recno) is greater than the new one.
    size_t lo = 0, hi = t.recnos.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = std::memcmp(t.keys.data() + mid * kl, key, kl);
        if (c < 0 || (c == 0 && t.recnos[mid] < recno)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    t.keys.insert(t.keys.begin() + static_cast<ptrdiff_t>(lo * kl), key, key + kl);
    t.recnos.insert(t.recnos.begin() + static_cast<ptrdiff_t>(lo), recno);
}

void IndexFile::removeEntry(TagEntries& t, uint32_t kl, const char* key, uint32_t recno) {
    size_t lo = 0, hi = t.recnos.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int c = std::memcmp(t.keys.data() + mid * kl, key, kl);
        if (c < 0 || (c == 0 && t.recnos[mid] < recno)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo < t.recnos.size() && t.recnos[lo] == recno &&
        std::memcmp(t.keys.data() + lo * kl, key, kl) == 0) {
        t.keys.erase(t.keys.begin() + static_cast<ptrdiff_t>(lo * kl),
                     t.keys.begin() + static_cast<ptrdiff_t>((lo + 1) * kl));
        t.recnos.erase(t.recnos.begin() + static_cast<ptrdiff_t>(lo));
    }
}

Status IndexFile::added(uint32_t recno, const char* record) {
    std::vector<char> key;
    IndexEntries* entries = loaded_ ? &ownEntries() : nullptr;
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        const Tag& t = tags_[i];
        key.resize(t.keyLength);
        keyOf(t, record, key.data());
        logEntry(ix::kLogAdd, i, recno, key.data());
        if (entries != nullptr) {
            insertEntry((*entries)[i], t.keyLength, key.data(), recno);
        }
    }
    if (recno > tableCount_) {
        tableCount_ = recno;
    }
    if (record[0] == '*' && deleted_ != ix::kCountUnknown) {
        ++deleted_;
    }
    if (converted_ != ix::kCountUnknown && convertedText(record)) {
        ++converted_;
    }
    headerDirty_ = true;
    // A run of appends writes its log entries in blocks; close() and every other change write
    // what is pending. Until then the header on disk counts fewer records than the table, which
    // an open after a crash takes for an index out of step and rebuilds.
    return scratch_.size() < kPendingLogBytes ? Status::success() : writeLog();
}

Status IndexFile::changed(uint32_t recno, const char* before, const char* after) {
    std::vector<char> kb, ka;
    IndexEntries* entries = loaded_ ? &ownEntries() : nullptr;
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        const Tag& t = tags_[i];
        kb.resize(t.keyLength);
        ka.resize(t.keyLength);
        keyOf(t, before, kb.data());
        keyOf(t, after, ka.data());
        if (kb == ka) {
            continue;
        }
        logEntry(ix::kLogRemove, i, recno, kb.data());
        logEntry(ix::kLogAdd, i, recno, ka.data());
        if (entries != nullptr) {
            removeEntry((*entries)[i], t.keyLength, kb.data(), recno);
            insertEntry((*entries)[i], t.keyLength, ka.data(), recno);
        }
    }
    // A count that would go below zero was wrong: it is not known any more.
    auto adjust = [this](uint32_t& count, bool was, bool is) {
        if (was != is && count != ix::kCountUnknown) {
            count = was ? (count == 0 ? ix::kCountUnknown : count - 1) : count + 1;
            headerDirty_ = true;
        }
    };
    adjust(deleted_, before[0] == '*', after[0] == '*');
    adjust(converted_, convertedText(before), convertedText(after));
    return writeLog();
}

namespace {

// Fresh memory of a large index is touched page by page as it fills; in 2 MB pages that is a
// few hundred faults instead of tens of thousands (a hint only: ignored where unsupported).
void adviseHugePages(void* p, size_t n) {
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHuge - 1);
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

}  // namespace

Status IndexFile::loadFromFile() {
    if (loaded_) {
        return Status::success();
    }
    ix::Header h;
    h.headerLength = headerLength_;
    h.baseBytes = baseBytes_;
    h.baseCrc = baseCrc_;
    h.logBytes = logBytes_;
    h.logCrc = logCrc_;
    h.logCount = logCount_;
    uint64_t expect = 0;
    for (size_t i = 0; i < tags_.size(); ++i) {
        ix::TagHeader th;
        th.keyLength = tags_[i].keyLength;
        th.entryCount = i < baseCounts_.size() ? baseCounts_[i] : 0;
        expect += uint64_t{th.entryCount} * (th.keyLength + 4);
        h.tags.push_back(th);
    }
    if (expect != baseBytes_) {
        return Status::corrupt(path_ + ": index entry sizes do not add up");
    }
    // Sizes come from the file: check them against it before trusting them with memory.
    off_t size = 0;
    if (!env_->fileSize(fd_, &size) ||
        static_cast<uint64_t>(size) < uint64_t{headerLength_} + baseBytes_ + logBytes_) {
        return Status::corrupt(path_ + ": index file is truncated");
    }
    // The sorted entries are read in blocks of about a megabyte and checked as they come: the
    // whole region is never held twice, and fresh memory is touched once.
    auto loaded = std::make_shared<IndexEntries>(tags_.size());
    std::vector<char> block;
    uint32_t baseCrc = 0;
    uint64_t at = headerLength_;
    for (size_t i = 0; i < tags_.size(); ++i) {
        const uint32_t kl = tags_[i].keyLength;
        const size_t entry = size_t{kl} + 4;
        TagEntries& t = (*loaded)[i];
        const uint32_t n = h.tags[i].entryCount;
        t.keys.reserve(size_t{n} * kl);
        t.recnos.reserve(n);
        adviseHugePages(t.keys.data(), t.keys.capacity());
        const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / entry));
        for (uint32_t done = 0; done < n;) {
            const uint32_t take = std::min(perBlock, n - done);
            block.resize(take * entry);
            if (!env_->readAt(fd_, block.data(), block.size(), static_cast<off_t>(at))) {
                return Status::corrupt(path_ + ": index file is truncated");
            }
            baseCrc = crc32(block.data(), block.size(), baseCrc);
            const size_t keysAt = t.keys.size();
            t.keys.resize(keysAt + size_t{take} * kl);
            const char* p = block.data();
            for (uint32_t k = 0; k < take; ++k, p += entry) {
                std::memcpy(t.keys.data() + keysAt + size_t{k} * kl, p, kl);
                t.recnos.push_back(get32(p + kl));
            }
            at += block.size();
            done += take;
        }
    }
    if (baseCrc != baseCrc_) {
        return Status::corrupt(path_ + ": index entries are damaged");
    }
    std::string body(logBytes_, '\0');
    if (!body.empty() && !env_->readAt(fd_, body.data(), body.size(), static_cast<off_t>(at))) {
        return Status::corrupt(path_ + ": index file is truncated");
    }
    ix::Header logOnly = h;  // the log alone: the sorted entries are checked above
    logOnly.baseBytes = 0;
    logOnly.baseCrc = crc32(nullptr, 0);
    Status s = ix::checkBody(logOnly, body);
    if (!s) {
        return Status::corrupt(path_ + ": " + s.message);
    }
    const char* p = body.data();
    // Replay the log. Its net effect per (key, record) pair is worked out first, then the
    // additions are sorted and merged in one pass, so a long log costs O(n + m log m).
    const char* end = body.data() + body.size();
    std::vector<std::unordered_map<std::string, int>> net(tags_.size());
    while (p < end) {
        auto op = static_cast<uint8_t>(p[0]);
        auto tag = static_cast<uint8_t>(p[1]);
        const Tag& t = tags_[tag];
        std::string pair(p + 6, t.keyLength);
        pair.append(p + 2, 4);
        net[tag][pair] += op == ix::kLogAdd ? 1 : -1;
        p += 6 + t.keyLength;
    }
    for (size_t i = 0; i < tags_.size(); ++i) {
        if (!net[i].empty()) {
            applyNet((*loaded)[i], tags_[i].keyLength, net[i]);
        }
    }
    // Every tag holds each record of the table once: an entry for a record that does not
    // exist (0, past the end) or a record listed twice means another is missing.
    std::vector<bool> seen;
    for (const TagEntries& t : *loaded) {
        if (t.recnos.size() != tableCount_) {
            return Status::corrupt(path_ + ": index entries do not match the table");
        }
        seen.assign(size_t{tableCount_} + 1, false);
        for (uint32_t r : t.recnos) {
            if (r == 0 || r > tableCount_ || seen[r]) {
                return Status::corrupt(path_ + ": index entry points outside the table");
            }
            seen[r] = true;
        }
    }
    entries_ = std::move(loaded);
    loaded_ = true;
    return Status::success();
}

void IndexFile::applyNet(TagEntries& t, uint32_t kl,
                         const std::unordered_map<std::string, int>& net) {
    std::vector<const std::string*> adds;
    std::unordered_map<std::string, int> removals;
    for (const auto& [pair, n] : net) {
        if (n > 0) {
            adds.push_back(&pair);
        } else if (n < 0) {
            removals.emplace(pair, 0);
        }
    }
    // (key, recno) order: the key bytes, then the record number.
    auto recnoOf = [kl](const std::string& pair) { return get32(pair.data() + kl); };
    std::sort(adds.begin(), adds.end(), [&](const std::string* a, const std::string* b) {
        int c = std::memcmp(a->data(), b->data(), kl);
        return c != 0 ? c < 0 : recnoOf(*a) < recnoOf(*b);
    });
    std::vector<char> keys;
    std::vector<uint32_t> recnos;
    keys.reserve(t.keys.size() + adds.size() * kl);
    recnos.reserve(t.recnos.size() + adds.size());
    std::string probe(kl + 4, '\0');
    size_t a = 0;
    auto emitAdd = [&]() {
        keys.insert(keys.end(), adds[a]->data(), adds[a]->data() + kl);
        recnos.push_back(recnoOf(*adds[a]));
        ++a;
    };
    for (size_t i = 0; i < t.recnos.size(); ++i) {
        const char* k = t.keys.data() + i * kl;
        while (a < adds.size()) {
            int c = std::memcmp(adds[a]->data(), k, kl);
            if (c < 0 || (c == 0 && recnoOf(*adds[a]) < t.recnos[i])) {
                emitAdd();
            } else {
                break;
            }
        }
        if (!removals.empty()) {
            std::memcpy(probe.data(), k, kl);
            put32(probe.data() + kl, t.recnos[i]);
            if (removals.count(probe) != 0) {
                continue;
            }
        }
        keys.insert(keys.end(), k, k + kl);
        recnos.push_back(t.recnos[i]);
    }
    while (a < adds.size()) {
        emitAdd();
    }
    t.keys.swap(keys);
    t.recnos.swap(recnos);
}

bool IndexFile::stateOfFile(IndexState* out) {
    if (fd_ < 0 || !env_->identity(fd_, &out->file)) {
        return false;
    }
    out->headerLength = headerLength_;
    out->baseBytes = baseBytes_;
    out->baseCrc = baseCrc_;
    out->logBytes = logBytes_;
    out->logCrc = logCrc_;
    return true;
}

void IndexFile::forgetChecked() {
    FileIdentity id;
    if (fd_ >= 0 && env_->identity(fd_, &id)) {
        forgetCheckedIndex(env_, id.dev, id.ino);
    }
}

IndexEntries& IndexFile::ownEntries() {
    if (entries_.use_count() > 1) {
        forgetChecked();
    }
    if (entries_.use_count() > 1) {
        entries_ = std::make_shared<IndexEntries>(*entries_);
    }
    for (TagEntries& t : *entries_) {
        t.byRecord.reset();  // about to change
    }
    return *entries_;
}

Status IndexFile::load(uint32_t count, const RecordSource& records) {
    if (loadChecked()) {
        return Status::success();
    }
    // The entries are damaged: rebuild them from the table, which is the truth.
    return rebuild(count, records);
}

Status IndexFile::loadChecked() {
    if (loaded_) {
        return Status::success();
    }
    if (!scratch_.empty()) {
        // The file is read below: it must hold every entry logged.
        if (Status s = writeLog(); !s) {
            return s;
        }
    }
    IndexState before;
    const bool known = stateOfFile(&before);
    if (known) {
        if (auto checked = findCheckedIndex(env_, before)) {
            entries_ = std::move(checked);
            loaded_ = true;
            return Status::success();
        }
    }
    const int64_t checkedAt = wallClockNs();
    Status s = loadFromFile();
    IndexState after;
    if (s && known && stateOfFile(&after) && after == before) {
        keepCheckedIndex(env_, before, entries_, checkedAt);
    }
    return s;
}

}  // namespace ledgerly::engine
