#include "engine/index_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "engine/crc32.h"
#include "engine/index_format.h"

namespace ledgerly::engine {

namespace {
void setStatus(Status* out, Status s) {
    if (out != nullptr) {
        *out = std::move(s);
    }
}
uint32_t get32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24);
}
void put32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}
}  // namespace

IndexFile::IndexFile(Env* env, std::string path, int fd)
    : env_(env), path_(std::move(path)), fd_(fd) {}

IndexFile::~IndexFile() {
    if (fd_ >= 0) {
        env_->close(fd_);
    }
}

std::unique_ptr<IndexFile> IndexFile::open(Env* env, const std::string& path,
                                           const RecordLayout& layout, uint32_t tableCount,
                                           Status* status) {
    int fd = env->open(path, O_RDWR);
    if (fd < 0) {
        int err = errno;
        setStatus(status, err == ENOENT ? Status::notFound(path)
                                        : Status::ioError("cannot open " + path, err));
        return nullptr;
    }
    std::unique_ptr<IndexFile> ix(new IndexFile(env, path, fd));
    ix->layout_ = &layout;
    off_t size = 0;
    std::string bytes;
    if (env->fileSize(fd, &size) && size >= static_cast<off_t>(ix::kFixedHeader)) {
        bytes.resize(static_cast<size_t>(std::min<off_t>(size, 4096)));
        if (!env->readAt(fd, bytes.data(), bytes.size(), 0)) {
            bytes.clear();
        }
    }
    uint32_t len = ix::headerLengthOf(bytes);
    if (len == 0 || len > size) {
        setStatus(status, Status::corrupt(path + ": not an index file of this program"));
        return nullptr;
    }
    if (len > bytes.size()) {
        bytes.resize(len);
        if (!env->readAt(fd, bytes.data(), len, 0)) {
            setStatus(status, Status::ioError("cannot read " + path, errno));
            return nullptr;
        }
    }
    ix::Header h;
    Status s = ix::decodeHeader(bytes, &h);
    if (!s) {
        setStatus(status, Status::corrupt(path + ": " + s.message()));
        return nullptr;
    }
    if (h.tableCount != tableCount) {
        setStatus(status, Status::corrupt(path + ": index is out of step with its table"));
        return nullptr;
    }
    if (static_cast<uint64_t>(size) < uint64_t{len} + h.baseBytes + h.logBytes) {
        setStatus(status, Status::corrupt(path + ": index file is truncated"));
        return nullptr;
    }
    for (const auto& th : h.tags) {
        Tag t;
        t.name = th.name;
        t.expression = th.expression;
        t.expr = Expression::compile(th.expression, layout, &s);
        if (!t.expr || t.expr->keyLength() != th.keyLength) {
            setStatus(status,
                      Status::corrupt(path + ": tag " + th.name + " does not fit the table"));
            return nullptr;
        }
        t.keyLength = th.keyLength;
        ix->tags_.push_back(std::move(t));
    }
    ix->tableCount_ = h.tableCount;
    ix->headerLength_ = h.headerLength;
    ix->baseBytes_ = h.baseBytes;
    ix->baseCrc_ = h.baseCrc;
    ix->logCount_ = h.logCount;
    ix->logBytes_ = h.logBytes;
    ix->logCrc_ = h.logCrc;
    for (const auto& th : h.tags) {
        ix->baseCounts_.push_back(th.entryCount);
    }
    setStatus(status, Status::ok());
    return ix;
}

std::unique_ptr<IndexFile> IndexFile::create(Env* env, const std::string& path,
                                             const RecordLayout& layout,
                                             const std::vector<TagSpec>& tags, uint32_t count,
                                             const RecordSource& records, Status* status) {
    if (tags.empty() || tags.size() > ix::kMaxTags) {
        setStatus(status, Status::invalid("an index has 1 to 47 tags"));
        return nullptr;
    }
    std::unique_ptr<IndexFile> ix(new IndexFile(env, path, -1));
    ix->layout_ = &layout;
    for (const auto& spec : tags) {
        Tag t;
        t.name = spec.name;
        for (char& c : t.name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (t.name.empty() || t.name.size() > 10) {
            setStatus(status, Status::invalid("bad tag name \"" + spec.name + "\""));
            return nullptr;
        }
        t.expression = spec.expression;
        Status s;
        t.expr = Expression::compile(spec.expression, layout, &s);
        if (!t.expr) {
            setStatus(status, s);
            return nullptr;
        }
        t.keyLength = t.expr->keyLength();
        if (t.keyLength == 0 || t.keyLength > ix::kMaxKeyLength) {
            setStatus(status, Status::invalid("tag " + t.name + " has an unusable key length"));
            return nullptr;
        }
        ix->tags_.push_back(std::move(t));
    }
    ix->buildFrom(count, records);
    Status s = ix->writeAll();
    setStatus(status, s);
    return s ? std::move(ix) : nullptr;
}

void IndexFile::keyOf(const Tag& t, const char* record, char* out) const {
    t.expr->key(record, out);
}

void IndexFile::buildFrom(uint32_t count, const RecordSource& records) {
    for (auto& t : tags_) {
        std::vector<char> keys(static_cast<size_t>(count) * t.keyLength);
        uint32_t have = 0;
        std::vector<uint32_t> recnos;
        recnos.reserve(count);
        for (uint32_t r = 1; r <= count; ++r) {
            const char* rec = records(r);
            if (rec == nullptr) {
                continue;
            }
            keyOf(t, rec, keys.data() + static_cast<size_t>(have) * t.keyLength);
            recnos.push_back(r);
            ++have;
        }
        std::vector<uint32_t> order(have);
        std::iota(order.begin(), order.end(), 0u);
        const uint32_t kl = t.keyLength;
        const char* kp = keys.data();
        std::stable_sort(order.begin(), order.end(), [kp, kl](uint32_t a, uint32_t b) {
            return std::memcmp(kp + size_t{a} * kl, kp + size_t{b} * kl, kl) < 0;
        });
        t.keys.resize(static_cast<size_t>(have) * kl);
        t.recnos.resize(have);
        for (uint32_t i = 0; i < have; ++i) {
            std::memcpy(t.keys.data() + size_t{i} * kl, kp + size_t{order[i]} * kl, kl);
            t.recnos[i] = recnos[order[i]];
        }
    }
    tableCount_ = count;
    loaded_ = true;
}

Status IndexFile::writeAll() {
    ix::Header h;
    h.tableCount = tableCount_;
    std::string body;
    for (const auto& t : tags_) {
        ix::TagHeader th;
        th.name = t.name;
        th.expression = t.expression;
        th.keyLength = t.keyLength;
        th.entryCount = static_cast<uint32_t>(t.recnos.size());
        h.tags.push_back(th);
        size_t at = body.size();
        body.resize(at + t.recnos.size() * (t.keyLength + 4));
        char* p = body.data() + at;
        for (size_t i = 0; i < t.recnos.size(); ++i) {
            std::memcpy(p, t.keys.data() + i * t.keyLength, t.keyLength);
            put32(p + t.keyLength, t.recnos[i]);
            p += t.keyLength + 4;
        }
    }
    h.baseBytes = static_cast<uint32_t>(body.size());
    h.baseCrc = crc32(body.data(), body.size());
    std::string image = ix::encodeHeader(h) + body;
    // Written beside the old file and renamed over it, so a crash leaves one or the other.
    std::string tmp = path_ + ".new";
    int fd = env_->open(tmp, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0) {
        return Status::ioError("cannot write " + tmp, errno);
    }
    if (!env_->writeAt(fd, image.data(), image.size(), 0) || !env_->rename(tmp, path_)) {
        int err = errno;
        env_->close(fd);
        env_->remove(tmp);
        return Status::ioError("cannot write " + path_, err);
    }
    if (fd_ >= 0) {
        env_->close(fd_);
    }
    fd_ = fd;
    headerLength_ = static_cast<uint32_t>(image.size() - body.size());
    baseCounts_.clear();
    for (const auto& th : h.tags) {
        baseCounts_.push_back(th.entryCount);
    }
    baseBytes_ = h.baseBytes;
    baseCrc_ = h.baseCrc;
    logCount_ = logBytes_ = logCrc_ = 0;
    headerDirty_ = false;
    return Status::ok();
}

Status IndexFile::writeHeader() {
    ix::Header h;
    h.tableCount = tableCount_;
    h.baseBytes = baseBytes_;
    h.baseCrc = baseCrc_;
    h.logCount = logCount_;
    h.logBytes = logBytes_;
    h.logCrc = logCrc_;
    // The entry counts are those of the sorted region, which only writeAll changes; they are
    // kept in the header read at open or written last.
    std::vector<uint32_t> counts = baseCounts_;
    for (size_t i = 0; i < tags_.size(); ++i) {
        ix::TagHeader th;
        th.name = tags_[i].name;
        th.expression = tags_[i].expression;
        th.keyLength = tags_[i].keyLength;
        th.entryCount = i < counts.size() ? counts[i] : 0;
        h.tags.push_back(th);
    }
    std::string bytes = ix::encodeHeader(h);
    if (!env_->writeAt(fd_, bytes.data(), bytes.size(), 0)) {
        return Status::ioError("cannot write " + path_, errno);
    }
    headerDirty_ = false;
    return Status::ok();
}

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
        return headerDirty_ ? writeHeader() : Status::ok();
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

void IndexFile::insertEntry(Tag& t, const char* key, uint32_t recno) {
    const uint32_t kl = t.keyLength;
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

void IndexFile::removeEntry(Tag& t, const char* key, uint32_t recno) {
    const uint32_t kl = t.keyLength;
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
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        key.resize(t.keyLength);
        keyOf(t, record, key.data());
        logEntry(ix::kLogAdd, i, recno, key.data());
        if (loaded_) {
            insertEntry(t, key.data(), recno);
        }
    }
    if (recno > tableCount_) {
        tableCount_ = recno;
    }
    headerDirty_ = true;
    return writeLog();
}

Status IndexFile::changed(uint32_t recno, const char* before, const char* after) {
    std::vector<char> kb, ka;
    for (uint32_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        kb.resize(t.keyLength);
        ka.resize(t.keyLength);
        keyOf(t, before, kb.data());
        keyOf(t, after, ka.data());
        if (kb == ka) {
            continue;
        }
        logEntry(ix::kLogRemove, i, recno, kb.data());
        logEntry(ix::kLogAdd, i, recno, ka.data());
        if (loaded_) {
            removeEntry(t, kb.data(), recno);
            insertEntry(t, ka.data(), recno);
        }
    }
    return writeLog();
}

Status IndexFile::loadFromFile() {
    if (loaded_) {
        return Status::ok();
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
    std::string body(size_t{baseBytes_} + logBytes_, '\0');
    if (!body.empty() && !env_->readAt(fd_, body.data(), body.size(), headerLength_)) {
        return Status::corrupt(path_ + ": index file is truncated");
    }
    Status s = ix::checkBody(h, body);
    if (!s) {
        return Status::corrupt(path_ + ": " + s.message());
    }
    const char* p = body.data();
    for (size_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        uint32_t n = h.tags[i].entryCount;
        t.keys.resize(size_t{n} * t.keyLength);
        t.recnos.resize(n);
        for (uint32_t k = 0; k < n; ++k) {
            std::memcpy(t.keys.data() + size_t{k} * t.keyLength, p, t.keyLength);
            t.recnos[k] = get32(p + t.keyLength);
            p += t.keyLength + 4;
        }
    }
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
            applyNet(tags_[i], net[i]);
        }
    }
    loaded_ = true;
    return Status::ok();
}

void IndexFile::applyNet(Tag& t, const std::unordered_map<std::string, int>& net) {
    const uint32_t kl = t.keyLength;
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

Status IndexFile::load(uint32_t count, const RecordSource& records) {
    if (loaded_) {
        return Status::ok();
    }
    if (loadFromFile()) {
        return Status::ok();
    }
    // The entries are damaged: rebuild them from the table, which is the truth.
    for (auto& t : tags_) {
        t.keys.clear();
        t.recnos.clear();
    }
    return rebuild(count, records);
}

Status IndexFile::rebuild(uint32_t count, const RecordSource& records) {
    buildFrom(count, records);
    return writeAll();
}

Status IndexFile::packed(const std::vector<uint32_t>& newNumber, uint32_t newCount,
                         const RecordSource& records) {
    if (!loaded_ && !loadFromFile()) {
        return rebuild(newCount, records);
    }
    for (auto& t : tags_) {
        size_t out = 0;
        for (size_t i = 0; i < t.recnos.size(); ++i) {
            uint32_t old = t.recnos[i];
            uint32_t now = (old >= 1 && old <= newNumber.size()) ? newNumber[old - 1] : 0;
            if (now == 0) {
                continue;
            }
            if (out != i) {
                std::memcpy(t.keys.data() + out * t.keyLength, t.keys.data() + i * t.keyLength,
                            t.keyLength);
            }
            t.recnos[out++] = now;
        }
        t.recnos.resize(out);
        t.keys.resize(out * t.keyLength);
    }
    tableCount_ = newCount;
    return writeAll();
}

Status IndexFile::close(uint32_t tableCount) {
    if (fd_ < 0) {
        return Status::ok();
    }
    Status s;
    if (tableCount != tableCount_) {
        tableCount_ = tableCount;
        headerDirty_ = true;
    }
    if (logCount_ >= ix::kMaxLogEntries && loadFromFile()) {
        s = writeAll();
    } else if (headerDirty_) {
        s = writeHeader();
    }
    env_->close(fd_);
    fd_ = -1;
    return s;
}

int IndexFile::findTagByExpression(std::string_view expression) const {
    std::string want = Expression::normalise(expression);
    for (size_t i = 0; i < tags_.size(); ++i) {
        if (Expression::normalise(tags_[i].expression) == want) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Status IndexFile::equal(int tag, std::string_view key, std::vector<uint32_t>* out, uint32_t count,
                        const RecordSource& records) {
    Status s = load(count, records);
    if (!s) {
        return s;
    }
    const Tag& t = tags_[static_cast<size_t>(tag)];
    size_t n = std::min<size_t>(key.size(), t.keyLength);
    auto cmp = [&](size_t i) {
        return std::memcmp(t.keys.data() + i * t.keyLength, key.data(), n);
    };
    size_t lo = 0, hi = t.recnos.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (cmp(mid) < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    out->clear();
    for (size_t i = lo; i < t.recnos.size() && cmp(i) == 0; ++i) {
        out->push_back(t.recnos[i]);
    }
    std::sort(out->begin(), out->end());
    return Status::ok();
}

Status IndexFile::ordered(int tag, std::vector<uint32_t>* out, uint32_t count,
                          const RecordSource& records) {
    Status s = load(count, records);
    if (!s) {
        return s;
    }
    *out = tags_[static_cast<size_t>(tag)].recnos;
    return Status::ok();
}

Status IndexFile::check(std::string_view bytes) {
    ix::Header h;
    Status s = ix::decodeHeader(bytes, &h);
    if (!s) {
        return s;
    }
    return ix::checkBody(h, bytes.substr(h.headerLength));
}

}  // namespace ledgerly::engine
