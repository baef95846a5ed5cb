/*
 * Reads, builds and rewrites a table's index file. open reads only the header, checks it against
 * the table's record count, and recompiles each tag's expression against the record layout to
 * confirm its key length. create compiles the given tags, builds sorted entries from the records
 * and writes a whole file. writeAll writes a temporary file and renames it over the path, while
 * writeHeader patches the header in place. close flushes pending log entries and then merges,
 * writes the header or does neither. buildFrom, writeAll and writeHeader call forgetChecked, so
 * the process-wide cache stops serving the replaced state.
 */
#include "engine/index_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "engine/crc32.h"
#include "engine/index_format.h"
#include "engine/text_codec.h"

namespace ledgerly::engine {

namespace {
// A null out is allowed; the status is then dropped.
void setStatus(Status* out, Status s) {
    if (out != nullptr) {
        *out = std::move(s);
    }
}
// Little-endian: 0x01020304 is stored as 04 03 02 01.
void put32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}
}  // namespace

IndexFile::IndexFile(Env* env, std::string path, int fd)
    : env_(env), path_(std::move(path)), fd_(fd) {}

// fd_ is -1 for an index never written or already closed, so nothing is closed twice.
IndexFile::~IndexFile() {
    if (fd_ >= 0) {
        env_->close(fd_);
    }
}

std::unique_ptr<IndexFile> IndexFile::open(Env* env, const std::string& path,
                                           const RecordLayout& layout, uint32_t tableCount,
                                           Status* status) {
    // ENOENT becomes NotFound, so a missing index is told apart from an unreadable one; any other
    // failure keeps its errno.
    int fd = env->open(path, O_RDWR);
    if (fd < 0) {
        int err = errno;
        setStatus(status, err == ENOENT ? Status::notFound(path)
                                        : Status::ioError("cannot open " + path, err));
        return nullptr;
    }
    // From here on, returning null destroys ix, and its destructor closes fd.
    std::unique_ptr<IndexFile> ix(new IndexFile(env, path, fd));
    ix->layout_ = &layout;
    // One read brings the header; the entries behind it are checked when first used.
    std::string bytes(4096, '\0');
    ssize_t got = env->readUpTo(fd, bytes.data(), bytes.size(), 0);
    // A failed or empty read leaves no bytes. headerLengthOf reports that as 0, which is taken as
    // a foreign file.
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    uint32_t len = ix::headerLengthOf(bytes);
    if (len == 0) {
        setStatus(status, Status::corrupt(path + ": not an index file of this program"));
        return nullptr;
    }
    if (len > bytes.size()) {
        // A long header (or a damaged length): the file must hold it before memory is spent.
        off_t size = 0;
        if (!env->fileSize(fd, &size) || static_cast<off_t>(len) > size) {
            setStatus(status, Status::corrupt(path + ": index header is truncated"));
            return nullptr;
        }
        bytes.resize(len);
        if (!env->readAt(fd, bytes.data(), len, 0)) {
            setStatus(status, Status::corrupt(path + ": index header is truncated"));
            return nullptr;
        }
    }
    ix::Header h;
    Status s = ix::decodeHeader(bytes, &h);
    if (!s) {
        setStatus(status, Status::corrupt(path + ": " + s.message));
        return nullptr;
    }
    // A record count that differs from the table's is reported as Corrupt. close leaves the old
    // count when pending entries are lost, so this check catches that case.
    if (h.tableCount != tableCount) {
        setStatus(status, Status::corrupt(path + ": index is out of step with its table"));
        return nullptr;
    }
    for (const auto& th : h.tags) {
        Tag t;
        t.name = th.name;
        t.expression = th.expression;
        // Each stored expression is compiled against the current layout and must still give the
        // stored key length, so entries are never read with another key width.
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
    ix->deleted_ = h.deleted;
    // kCountUnknown is kept as read; deletedCount and convertedCount turn it into nullopt.
    ix->converted_ = h.converted;
    ix->findKeyTexts();
    // Entry counts of the sorted region on disk, which writeHeader writes back unchanged.
    for (const auto& th : h.tags) {
        ix->baseCounts_.push_back(th.entryCount);
    }
    setStatus(status, Status::success());
    // The entries are not read yet, so loaded_ stays false.
    return ix;
}

std::unique_ptr<IndexFile> IndexFile::create(Env* env, const std::string& path,
                                             const RecordLayout& layout,
                                             const std::vector<TagSpec>& tags, uint32_t count,
                                             const RecordSource& records, Status* status) {
    // The tag count must lie between 1 and ix::kMaxTags, the same bound decodeHeader applies on
    // open.
    if (tags.empty() || tags.size() > ix::kMaxTags) {
        setStatus(status, Status::invalid("an index has 1 to 47 tags"));
        return nullptr;
    }
    // There is no file yet: fd_ stays -1 until writeAll opens the new file and adopts it.
    std::unique_ptr<IndexFile> ix(new IndexFile(env, path, -1));
    ix->layout_ = &layout;
    for (const auto& tagDef : tags) {
        Tag t;
        t.name = tagDef.name;
        // Names are stored upper-cased and must be 1 to 10 characters after that.
        for (char& c : t.name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (t.name.empty() || t.name.size() > 10) {
            setStatus(status, Status::invalid("bad tag name \"" + tagDef.name + "\""));
            return nullptr;
        }
        t.expression = tagDef.expression;
        Status s;
        t.expr = Expression::compile(tagDef.expression, layout, &s);
        if (!t.expr) {
            setStatus(status, s);
            return nullptr;
        }
        t.keyLength = t.expr->keyLength();
        // These are the key-length bounds decodeHeader checks, so a created index can be opened
        // again.
        if (t.keyLength == 0 || t.keyLength > ix::kMaxKeyLength) {
            setStatus(status, Status::invalid("tag " + t.name + " has an unusable key length"));
            return nullptr;
        }
        ix->tags_.push_back(std::move(t));
    }
    ix->findKeyTexts();
    ix->buildFrom(count, records);
    Status s = ix->writeAll();
    setStatus(status, s);
    // On failure ix is destroyed; fd_ is still -1, so nothing is closed.
    return s ? std::move(ix) : nullptr;
}

void IndexFile::keyOf(const Tag& t, const char* record, char* out) const {
    t.expr->key(record, out);
}

void IndexFile::buildFrom(uint32_t count, const RecordSource& records) {
    // Built into a fresh vector, never in place, so entries shared with the cache or held through
    // entries() stay as they were.
    auto built = std::make_shared<IndexEntries>(tags_.size());
    for (size_t ti = 0; ti < tags_.size(); ++ti) {
        const Tag& t = tags_[ti];
        TagEntries& e = (*built)[ti];
        std::vector<char> keys(static_cast<size_t>(count) * t.keyLength);
        uint32_t have = 0;
        std::vector<uint32_t> recnos;
        recnos.reserve(count);
        uint32_t deleted = 0;
        uint32_t converted = 0;
        // Records come in ascending number, so recnos is ascending, and the stable sort below
        // keeps equal keys in record order. A null record is skipped and gets no entry.
        for (uint32_t r = 1; r <= count; ++r) {
            const char* rec = records(r);
            if (rec == nullptr) {
                continue;
            }
            // Deleted records (first byte '*') and converted records are counted on the first
            // tag's pass only, so each record counts once.
            if (ti == 0) {
                deleted += rec[0] == '*' ? 1 : 0;
                converted += convertedText(rec) ? 1 : 0;
            }
            keyOf(t, rec, keys.data() + static_cast<size_t>(have) * t.keyLength);
            recnos.push_back(r);
            ++have;
        }
        if (ti == 0) {
            // If any record was skipped, the counts cover only part of the table and are stored as
            // unknown. Example: count 10 with one null record gives have 9, and both counts become
            // unknown.
            deleted_ = have == count ? deleted : ix::kCountUnknown;
            converted_ = have == count ? converted : ix::kCountUnknown;
        }
        std::vector<uint32_t> order(have);
        std::iota(order.begin(), order.end(), 0u);
        const uint32_t kl = t.keyLength;
        const char* kp = keys.data();
        // Sorts positions rather than keys, comparing raw bytes. Example: keys B, A, B for records
        // 1, 2, 3 give the order 2, 1, 3.
        std::stable_sort(order.begin(), order.end(), [kp, kl](uint32_t a, uint32_t b) {
            return std::memcmp(kp + size_t{a} * kl, kp + size_t{b} * kl, kl) < 0;
        });
        e.keys.resize(static_cast<size_t>(have) * kl);
        e.recnos.resize(have);
        for (uint32_t i = 0; i < have; ++i) {
            std::memcpy(e.keys.data() + size_t{i} * kl, kp + size_t{order[i]} * kl, kl);
            e.recnos[i] = recnos[order[i]];
        }
    }
    // The old state's cached entries are dropped before entries_ takes the new ones; the caller
    // writes the file.
    forgetChecked();
    entries_ = std::move(built);
    tableCount_ = count;
    loaded_ = true;
}

Status IndexFile::writeAll() {
    ix::Header h;
    h.tableCount = tableCount_;
    h.deleted = deleted_;
    h.converted = converted_;
    std::string body;
    for (size_t ti = 0; ti < tags_.size(); ++ti) {
        const Tag& t = tags_[ti];
        const TagEntries& e = (*entries_)[ti];
        ix::TagHeader th;
        th.name = t.name;
        th.expression = t.expression;
        th.keyLength = t.keyLength;
        th.entryCount = static_cast<uint32_t>(e.recnos.size());
        h.tags.push_back(th);
        size_t at = body.size();
        // Each entry is the key followed by its record number in four little-endian bytes.
        // Example: keyLength 6 and 3 entries add 30 bytes.
        body.resize(at + e.recnos.size() * (t.keyLength + 4));
        char* p = body.data() + at;
        for (size_t i = 0; i < e.recnos.size(); ++i) {
            std::memcpy(p, e.keys.data() + i * t.keyLength, t.keyLength);
            put32(p + t.keyLength, e.recnos[i]);
            p += t.keyLength + 4;
        }
    }
    // This layout makes baseBytes equal the sum that decodeHeader recomputes from the tags' entry
    // counts and key lengths.
    h.baseBytes = static_cast<uint32_t>(body.size());
    h.baseCrc = crc32(body.data(), body.size());
    std::string image = ix::encodeHeader(h) + body;
    // Written beside the old file and renamed over it, so a crash leaves one or the other.
    std::string tmp = path_ + ".new";
    env_->remove(tmp);  // left by a crash; never followed if it is a link
    // O_EXCL with O_NOFOLLOW makes the open fail if any file or link is at tmp again after the
    // remove, instead of writing through it.
    int fd = env_->open(tmp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Status::ioError("cannot write " + tmp, errno);
    }
    // On failure the old file and fd_ are left untouched.
    if (!env_->writeAt(fd, image.data(), image.size(), 0) || !env_->rename(tmp, path_)) {
        int err = errno;
        env_->close(fd);
        env_->remove(tmp);
        return Status::ioError("cannot write " + path_, err);
    }
    // Only an index that already had a file has a cache state to forget; create reaches here with
    // fd_ at -1.
    if (fd_ >= 0) {
        forgetChecked();
        env_->release(fd_);  // the replaced file: freeing its blocks need not be waited for
    }
    // The new file, now at path_, stays open as this index's file.
    fd_ = fd;
    headerLength_ = static_cast<uint32_t>(image.size() - body.size());
    baseCounts_.clear();
    for (const auto& th : h.tags) {
        baseCounts_.push_back(th.entryCount);
    }
    baseBytes_ = h.baseBytes;
    baseCrc_ = h.baseCrc;
    // The image holds no log, so the log counters restart at zero.
    logCount_ = logBytes_ = logCrc_ = 0;
    scratch_.clear();  // the entries written hold what was pending
    headerDirty_ = false;
    return Status::success();
}

Status IndexFile::writeHeader() {
    ix::Header h;
    h.tableCount = tableCount_;
    h.baseBytes = baseBytes_;
    h.baseCrc = baseCrc_;
    h.logCount = logCount_;
    h.logBytes = logBytes_;
    h.logCrc = logCrc_;
    h.deleted = deleted_;
    h.converted = converted_;
    // The entry counts are those of the sorted region, which only writeAll changes; they are
    // kept in the header read at open or written last.
    std::vector<uint32_t> counts = baseCounts_;
    for (size_t i = 0; i < tags_.size(); ++i) {
        ix::TagHeader th;
        th.name = tags_[i].name;
        th.expression = tags_[i].expression;
        th.keyLength = tags_[i].keyLength;
        // A tag without a stored count gets 0.
        th.entryCount = i < counts.size() ? counts[i] : 0;
        h.tags.push_back(th);
    }
    std::string bytes = ix::encodeHeader(h);
    // Forgotten before the write, so a failed or partial write cannot leave the cache serving the
    // old state. On failure headerDirty_ stays set.
    forgetChecked();
    if (!env_->writeAt(fd_, bytes.data(), bytes.size(), 0)) {
        return Status::ioError("cannot write " + path_, errno);
    }
    headerDirty_ = false;
    return Status::success();
}

Status IndexFile::rebuild(uint32_t count, const RecordSource& records) {
    buildFrom(count, records);
    return writeAll();
}

Status IndexFile::packed(const std::vector<uint32_t>& newNumber, uint32_t newCount,
                         const RecordSource& records) {
    // Without checked entries to renumber, the index is built again from the packed records.
    if (!loadChecked()) {
        return rebuild(newCount, records);
    }
    // Renumbering works on entries not shared with the cache or with snapshots, so those keep the
    // old numbers.
    IndexEntries& all = ownEntries();
    for (size_t ti = 0; ti < tags_.size(); ++ti) {
        const Tag& t = tags_[ti];
        TagEntries& e = all[ti];
        size_t out = 0;
        // Compacts in place: kept entries move down to out, in their key order. Example: newNumber
        // {1, 0, 2} drops old record 2 and renumbers old record 3 to 2. A record past newNumber's
        // end is dropped too.
        for (size_t i = 0; i < e.recnos.size(); ++i) {
            uint32_t old = e.recnos[i];
            uint32_t now = (old >= 1 && old <= newNumber.size()) ? newNumber[old - 1] : 0;
            if (now == 0) {
                continue;
            }
            if (out != i) {
                std::memcpy(e.keys.data() + out * t.keyLength, e.keys.data() + i * t.keyLength,
                            t.keyLength);
            }
            e.recnos[out++] = now;
        }
        e.recnos.resize(out);
        e.keys.resize(out * t.keyLength);
    }
    tableCount_ = newCount;
    deleted_ = 0;  // a pack removes every record marked deleted
    if (converted_ != 0) {
        converted_ = ix::kCountUnknown;  // which of them went is not known here
    }
    return writeAll();
}

Status IndexFile::close(uint32_t tableCount) {
    if (fd_ < 0) {
        return Status::success();
    }
    // writeLog runs first, and its status decides which branch below is taken.
    Status s = writeLog();
    if (tableCount != tableCount_) {
        tableCount_ = tableCount;
        headerDirty_ = true;
    }
    // The merge rewrites every entry, so it waits for a log in proportion to them: its cost
    // per append then stays the same for any size.
    uint64_t entries = 0;
    for (uint32_t n : baseCounts_) {
        entries += n;
    }
    // Example: 800,000 sorted entries set the limit at 100,000 log entries, unless kMinLogToMerge
    // is larger.
    uint64_t limit = std::max<uint64_t>(ix::kMinLogToMerge, entries / 8);
    if (!s) {
        // The pending entries are lost: the header keeps the count it had, so the next open
        // finds the index out of step with the table and rebuilds it.
    } else if (logCount_ >= limit && loadChecked()) {
        s = writeAll();
    } else if (headerDirty_) {
        s = writeHeader();
    }
    // The file is closed whatever the outcome; fd_ at -1 makes a second close a no-op.
    env_->close(fd_);
    fd_ = -1;
    return s;
}

int IndexFile::findTagByExpression(std::string_view expression) const {
    // Both sides are normalised, so stored and requested expressions compare in the same form; the
    // first match wins.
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
    const TagEntries& e = (*entries_)[static_cast<size_t>(tag)];
    // Only the first n bytes are compared: a key shorter than keyLength matches every stored key
    // it begins, and a longer one is cut to keyLength. Example: keyLength 4 and key AB match ABCD
    // and ABZZ.
    size_t n = std::min<size_t>(key.size(), t.keyLength);
    auto cmp = [&](size_t i) {
        return std::memcmp(e.keys.data() + i * t.keyLength, key.data(), n);
    };
    size_t lo = 0, hi = e.recnos.size();
    // Lower bound: lo ends at the first entry not below the key, and the loop after it walks the
    // run of equal entries.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (cmp(mid) < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    out->clear();
    for (size_t i = lo; i < e.recnos.size() && cmp(i) == 0; ++i) {
        out->push_back(e.recnos[i]);
    }
    // The run comes in key order, so it is sorted into record order here.
    std::sort(out->begin(), out->end());
    return Status::success();
}

Status IndexFile::ordered(int tag, std::vector<uint32_t>* out, uint32_t count,
                          const RecordSource& records) {
    Status s = load(count, records);
    if (!s) {
        return s;
    }
    *out = (*entries_)[static_cast<size_t>(tag)].recnos;
    return Status::success();
}

Status IndexFile::entries(std::shared_ptr<const IndexEntries>* out, uint32_t count,
                          const RecordSource& records) {
    Status s = load(count, records);
    // On failure *out is left as it was.
    if (s) {
        *out = entries_;
    }
    return s;
}

std::optional<uint32_t> IndexFile::deletedCount() const {
    if (deleted_ == ix::kCountUnknown) {
        return std::nullopt;
    }
    return deleted_;
}

std::optional<uint32_t> IndexFile::convertedCount() const {
    if (converted_ == ix::kCountUnknown) {
        return std::nullopt;
    }
    return converted_;
}

void IndexFile::findKeyTexts() {
    keyTexts_.clear();
    std::vector<Expression::KeyPart> parts;
    for (const Tag& t : tags_) {
        if (t.expr->keyParts(&parts)) {
            for (const Expression::KeyPart& p : parts) {
                // Parts of field type N, F or D are left out; only the other fields are tested for
                // conversion.
                if (p.fieldType != 'N' && p.fieldType != 'F' && p.fieldType != 'D') {
                    keyTexts_.emplace_back(p.recordOffset, p.length);
                }
            }
        }
    }
    // Sorted and made unique, since several tags may key on the same field and each field need be
    // tested only once.
    std::sort(keyTexts_.begin(), keyTexts_.end());
    keyTexts_.erase(std::unique(keyTexts_.begin(), keyTexts_.end()), keyTexts_.end());
}

bool IndexFile::convertedText(const char* record) const {
    // The test the expressions make before reading a text field as Windows-1252.
    for (const auto& [offset, length] : keyTexts_) {
        const char* p = record + offset;
        // One field whose bytes are neither ASCII nor valid UTF-8 is enough to count the record as
        // converted.
        if (!text::isAscii(p, length) && !text::isValidUtf8(std::string_view(p, length))) {
            return true;
        }
    }
    return false;
}

Status IndexFile::check(std::string_view bytes) {
    ix::Header h;
    Status s = ix::decodeHeader(bytes, &h);
    if (!s) {
        return s;
    }
    // The body begins at h.headerLength, which decodeHeader has confirmed lies within bytes.
    return ix::checkBody(h, bytes.substr(h.headerLength));
}

}  // namespace ledgerly::engine
