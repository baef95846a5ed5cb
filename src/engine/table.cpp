/*
 * Opens or creates a table file and keeps one current record, which points either into a read-only
 * mapping of the file or into the private buffer buf_. Edits go to buf_ and are written back when
 * another record becomes current, or on flush or close. Appends are written at once, or queued
 * during a run of appends and written about a megabyte at a time, with the index told of each new
 * key. An advisory lock on the descriptor guards writes, and the count in the header is re-read
 * whenever the lock is taken. Every open table is listed in a process-wide registry, so closeAll
 * can close them all.
 */
#include "engine/table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/coding.h"
#include "engine/index_file.h"
#include "engine/text_codec.h"

namespace ledgerly::engine {

namespace {

// Built on first use as a function-local static; it guards the registry against constructors and
// close running on several threads.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// Holds each Table from its construction until its close; closeAll walks a copy of it.
std::set<Table*>& registry() {
    static std::set<Table*> tables;
    return tables;
}

// tm_year counts from 1900 and tm_mon from 0, so March of 2024 gives year 2024 and month 3.
void today(dbf::Header* h) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    h->year = tm.tm_year + 1900;
    h->month = tm.tm_mon + 1;
    h->day = tm.tm_mday;
}

// The status pointer is optional throughout the public calls; null means the caller ignores the
// outcome.
void setStatus(Status* out, Status s) {
    if (out != nullptr) {
        *out = std::move(s);
    }
}

}  // namespace

// Takes ownership of fd and of one reference to the mapping; open has already cut the header's
// record count to the complete records present.
Table::Table(Env* env, std::string path, int fd, dbf::Header header, Mapping mapping)
    : env_(env),
      path_(std::move(path)),
      fd_(fd),
      header_(std::move(header)),
      layout_(header_.fields),
      count_(header_.recordCount),
      map_(mapping) {
    // One record plus a trailing end-of-file byte, so append can write the record and the marker
    // with one write of recordLength + 1 bytes.
    buf_.assign(layout_.recordLength() + 1, ' ');
    buf_.back() = dbf::kEndOfFile;
    std::lock_guard<std::mutex> g(registryMutex());
    registry().insert(this);
}

// Dropping the unique_ptr therefore writes pending changes; the status of that close is discarded.
Table::~Table() {
    close();
}

// Opens read-write, checks the size, takes the header from a cached mapping or from reads, decodes
// it and clips the count, then builds the Table.
std::unique_ptr<Table> Table::open(const std::string& path, Status* status, Env* env) {
    int fd = env->open(path, O_RDWR);
    if (fd < 0) {
        // errno is saved before any other call can change it.
        int err = errno;
        if (err == ENOENT) {
            setStatus(status, Status::notFound(path));
        } else {
            setStatus(status, Status::ioError("cannot open " + path, err));
        }
        return nullptr;
    }
    // Every failure after the open goes through here, so the descriptor is closed on each of those
    // paths.
    auto fail = [&](Status s) -> std::unique_ptr<Table> {
        env->close(fd);
        setStatus(status, Status(std::move(s)));
        return nullptr;
    };
    off_t size = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    if (!env->stat(fd, &size, &dev, &ino)) {
        return fail(Status::ioError("cannot stat " + path, errno));
    }
    // A file shorter than the fixed prefix cannot even hold the header-length field.
    if (size < static_cast<off_t>(dbf::kPrefixSize)) {
        return fail(Status::corrupt(path + ": table header is truncated"));
    }
    // A mapping kept from an earlier open already holds the header: no read needed.
    Mapping cached = findMapping(env, dev, ino, static_cast<size_t>(size));
    // Also releases the cache reference; used on the paths where cached may hold one.
    auto failCached = [&](Status st) {
        releaseMapping(cached);
        return fail(std::move(st));
    };
    std::string bytes;
    std::string_view head;
    if (cached.data != nullptr) {
        // A cached view spans the whole file, so a header that fits the file never needs the extra
        // read below.
        head = std::string_view(cached.data, static_cast<size_t>(size));
    } else {
        // One read brings the whole header of any usual table.
        bytes.resize(static_cast<size_t>(std::min<off_t>(size, 4096)));
        if (!env->readAt(fd, bytes.data(), bytes.size(), 0)) {
            return fail(Status::ioError("cannot read " + path, errno));
        }
        head = bytes;
    }
    uint32_t headerLength = dbf::headerLengthOf(head.data());
    // The header needs at least the prefix and its terminator byte, and it cannot extend past the
    // end of the file.
    if (headerLength < dbf::kPrefixSize + 1 || static_cast<off_t>(headerLength) > size) {
        return failCached(Status::corrupt(path + ": header length does not fit the file"));
    }
    // Only when the header is longer than the first read, for example a table with many fields
    // whose header exceeds 4096 bytes.
    if (headerLength > head.size()) {
        bytes.resize(headerLength);
        if (!env->readAt(fd, bytes.data(), headerLength, 0)) {
            return fail(Status::ioError("cannot read " + path, errno));
        }
        head = bytes;
    }
    dbf::Header header;
    Status s = dbf::decode(head.data(), headerLength, size, &header);
    if (!s) {
        return failCached(Status::corrupt(path + ": " + s.message));
    }
    // Records cut short by the end of the file are not counted: size 1000, header 200, record 30
    // gives 800 / 30 = 26, so a stored count of 30 becomes 26.
    uint64_t complete = (static_cast<uint64_t>(size) - header.headerLength) / header.recordLength;
    if (header.recordCount > complete) {
        header.recordCount = static_cast<uint32_t>(complete);
    }
    setStatus(status, Status::success());
    // Keeps reads through the mapping within the bytes the file holds now.
    cached.length = std::min(cached.length, static_cast<size_t>(size));
    return std::unique_ptr<Table>(new Table(env, path, fd, std::move(header), cached));
}

std::unique_ptr<Table> Table::create(const std::string& path, const std::vector<FieldSpec>& fields,
                                     Status* status, Env* env) {
    dbf::Header header;
    Status s = dbf::checkFields(fields, &header.fields);
    if (!s) {
        setStatus(status, s);
        return nullptr;
    }
    // O_EXCL together with O_NOFOLLOW makes the call fail on an existing file and on a symbolic
    // link alike.
    int fd = env->open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        setStatus(status, Status::ioError("cannot create " + path, errno));
        return nullptr;
    }
    header.version = dbf::kVersion;
    today(&header);
    // Prefix, one descriptor per field and a terminator byte: three fields give kPrefixSize + 3 *
    // kDescriptorSize + 1.
    header.headerLength =
        static_cast<uint32_t>(dbf::kPrefixSize + header.fields.size() * dbf::kDescriptorSize + 1);
    // The record ends where the last field ends, taking the offsets checkFields assigned.
    header.recordLength =
        static_cast<uint32_t>(header.fields.back().offset + header.fields.back().length);
    std::string bytes = dbf::encode(header);
    // There are no records yet, so the end-of-file marker follows the header directly.
    bytes += dbf::kEndOfFile;
    if (!env->writeAt(fd, bytes.data(), bytes.size(), 0)) {
        int err = errno;
        env->close(fd);
        // O_EXCL guarantees this call created the file, so removing the half-written file cannot
        // touch earlier data.
        env->remove(path);
        setStatus(status, Status::ioError("cannot write " + path, err));
        return nullptr;
    }
    setStatus(status, Status::success());
    return std::unique_ptr<Table>(new Table(env, path, fd, std::move(header), Mapping{}));
}

Status Table::close() {
    if (fd_ < 0) {
        return Status::success();
    }
    // Flushing writes queued appends, the pending count and a changed current record, in that
    // order.
    Status result = flush();
    if (index_) {
        Status s = index_->close(count_);
        // The first failure is the one returned, while the later steps still run.
        if (result && !s) {
            result = s;
        }
        index_.reset();
    }
    // Covers writes that left the prefix stale without a pending count, such as an edited record,
    // so the date is renewed.
    if (modified_ && !prefixCurrent_) {
        Status s = writeHeaderPrefix();
        if (result && !s) {
            result = s;
        }
    }
    dropMapping();
    env_->close(fd_);  // also drops a lock still held
    fd_ = -1;
    // The reset fields make the next close return at once and make isOpen false.
    cur_ = nullptr;
    partial_ = false;
    recno_ = 0;
    lockDepth_ = 0;
    flockHeld_ = false;
    wroteUnderLock_ = false;
    std::lock_guard<std::mutex> g(registryMutex());
    registry().erase(this);
    return result;
}

// The set is copied under the mutex and the tables are closed outside it, because close takes the
// same non-recursive mutex to remove itself.
void closeAll() {
    std::set<Table*> tables;
    {
        std::lock_guard<std::mutex> g(registryMutex());
        tables = registry();
    }
    for (Table* t : tables) {
        t->close();
    }
}

// ---------------------------------------------------------------- locking

Status Table::acquireLock() {
    // Already held by this table: no wait, and no refresh of the count.
    if (flockHeld_) {
        return Status::success();
    }
    // Another copy of the program holds it only for one operation or one scan: wait a while.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Retries every 2 ms while the failure is EWOULDBLOCK, until five seconds pass; any other
    // error fails at once with Locked.
    while (!env_->lock(fd_, true)) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
            return Status::locked(path_ + " is locked by another program");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    flockHeld_ = true;
    // Another process may have added records since we last looked.
    return refreshCount();
}

// Counted: each successful lock() raises lockDepth_, and unlock() lowers it.
Status Table::lock() {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = acquireLock();
    if (s) {
        ++lockDepth_;
    }
    return s;
}

// Releases the flock only when the last lock() is undone and no write happened; after a write the
// lock stays until close.
void Table::unlock() {
    if (lockDepth_ > 0 && --lockDepth_ == 0 && flockHeld_ && !wroteUnderLock_ && fd_ >= 0) {
        env_->unlock(fd_);
        flockHeld_ = false;
    }
}

// Does not touch lockDepth_, so a later unlock() cannot release a lock that a write needs.
Status Table::lockForWrite() {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = acquireLock();
    if (s) {
        // Kept until close, which releases it with the descriptor: one system call less for
        // every operation, and the header written at close is still ours.
        wroteUnderLock_ = true;
    }
    return s;
}

// The record count is the little-endian 32-bit value at bytes 4 to 7 of the prefix; a mapping of
// at least 8 bytes covers it.
Status Table::refreshCount() {
    // Through the mapping when there is one: it shows what other processes wrote.
    char c[4];
    if (map_.data != nullptr && map_.length >= 8) {
        std::memcpy(c, map_.data + 4, 4);
    } else if (!env_->readAt(fd_, c, 4, 4)) {
        return Status::ioError("cannot read " + path_, errno);
    }
    const uint32_t n = coding::getLe32(c);
    // An unchanged count skips the stat call.
    if (n == count_) {
        return Status::success();
    }
    off_t size = 0;
    if (!env_->fileSize(fd_, &size)) {
        return Status::ioError("cannot stat " + path_, errno);
    }
    // Clipped to the complete records, as in open.
    uint64_t complete = (static_cast<uint64_t>(size) - header_.headerLength) / header_.recordLength;
    count_ = static_cast<uint32_t>(std::min<uint64_t>(n, complete));
    return Status::success();
}

// ---------------------------------------------------------------- records

void Table::dropMapping() {
    // Resets map_ so its length is 0, which makes the next ensureMapped map the file again.
    releaseMapping(map_);
    map_ = Mapping{};
}

// end is one past the last byte needed; a mapping that already reaches it is kept.
Status Table::ensureMapped(uint64_t end) {
    if (end <= map_.length) {
        return Status::success();
    }
    off_t size = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    if (!env_->stat(fd_, &size, &dev, &ino)) {
        return Status::ioError("cannot stat " + path_, errno);
    }
    // The records the count promises must fit in the file.
    if (static_cast<uint64_t>(size) < end) {
        return Status::corrupt(path_ + " is shorter than its records");
    }
    dropMapping();
    // Only the bytes the file holds now are ever read through a mapping.
    map_ = acquireMapping(env_, fd_, dev, ino, static_cast<size_t>(size));
    // A failed mapping leaves map_ empty, so later calls retry and load falls back to reading.
    if (map_.data == nullptr) {
        map_ = Mapping{};
        return Status::ioError("cannot map " + path_, errno);
    }
    map_.length = std::min(map_.length, static_cast<size_t>(size));
    return Status::success();
}

// Returns nullptr for numbers outside 1..count_ and on any write or mapping failure.
const char* Table::recordAt(uint32_t recno) {
    if (recno < 1 || recno > count_) {
        return nullptr;
    }
    // Queued records from pendingFirst_ on are not in the file yet, so they are written before one
    // of them is read.
    if (!pending_.empty() && recno >= pendingFirst_ && !writePendingAppends()) {
        return nullptr;
    }
    // With header 200 and record length 30, record 3 starts at 200 + 2 * 30 = 260.
    uint64_t off = header_.headerLength + static_cast<uint64_t>(recno - 1) * header_.recordLength;
    if (!ensureMapped(off + header_.recordLength)) {
        return nullptr;
    }
    return map_.data + off;
}

// Maps through the last record, then hints the whole range when claimFullRead allows it.
void Table::willReadAll() {
    if (count_ == 0) {
        return;
    }
    const char* first = recordAt(1);
    const char* last = recordAt(count_);
    if (first != nullptr && last != nullptr && claimFullRead(map_)) {
        // From the start of the first record to the end of the last one.
        env_->willRead(first, static_cast<size_t>(last - first) + header_.recordLength);
    }
}

Status Table::go(int32_t recno) {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    // A changed current record is written before it is left; if that fails, the old record stays
    // current.
    Status s = writeCurrent();
    if (!s) {
        return s;
    }
    // An append started with appendStart but never completed is dropped here.
    appending_ = false;
    // Out of range, including 0 and negative numbers, leaves no current record and returns
    // NotFound, for example "record 0 of 12".
    if (recno < 1 || static_cast<uint32_t>(recno) > count_) {
        cur_ = nullptr;
        recno_ = 0;
        partial_ = false;
        return Status::notFound("record " + std::to_string(recno) + " of " +
                                std::to_string(count_));
    }
    return load(recno);
}

// Points at the mapped bytes when possible; otherwise it reads the record into buf_.
Status Table::load(int32_t recno) {
    partial_ = false;
    const char* r = recordAt(static_cast<uint32_t>(recno));
    if (r == nullptr) {
        // The mapping failed: read the record itself.
        uint64_t off =
            header_.headerLength + static_cast<uint64_t>(recno - 1) * header_.recordLength;
        if (!env_->readAt(fd_, buf_.data(), header_.recordLength, static_cast<off_t>(off))) {
            cur_ = nullptr;
            recno_ = 0;
            return Status::ioError("cannot read " + path_, errno);
        }
        r = buf_.data();
    }
    cur_ = r;
    recno_ = recno;
    return Status::success();
}

uint64_t& Table::mappedScanLimit() {
    // 64 << 20 bytes is 64 MiB; the static is shared by every table, and tests change it through
    // the returned reference.
    static uint64_t limit = 64u << 20;
    return limit;
}

void Table::showPartial(int32_t recno, const char* bytes) {
    // The status is ignored, so a failed write of the previous record is not reported here.
    writeCurrent();
    appending_ = false;
    cur_ = bytes;
    recno_ = recno;
    partial_ = true;
}

void Table::leavePartial() {
    // If the reload fails, no record is current.
    if (partial_ && fd_ >= 0 && !load(recno_)) {
        cur_ = nullptr;
    }
    partial_ = false;
}

std::function<const char*(uint32_t)> Table::blockSource() {
    struct Block {
        std::vector<char> bytes;
        uint32_t first = 0;  // record number of its first record; 0 while empty
        uint32_t count = 0;
    };
    // Shared so the block outlives copies of the returned function; the function also captures
    // this, so it is valid only while the table lives.
    auto block = std::make_shared<Block>();
    return [this, block](uint32_t recno) -> const char* {
        const size_t length = header_.recordLength;
        if (recno < 1 || recno > count_) {
            return nullptr;
        }
        // Reads go to the file, so any queued appends are written first.
        if (!pending_.empty() && !writePendingAppends()) {
            return nullptr;
        }
        // A new block is read when none is held or when recno falls outside it; the block starts
        // at recno itself.
        if (block->first == 0 || recno < block->first || recno >= block->first + block->count) {
            // A record length of 100 gives 1048576 / 100 = 10485 records per block, and a record
            // of more than a megabyte gives 1.
            const auto perBlock = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / length));
            // The last block stops at count_: with count_ 25000 and recno 20971, it holds 4030
            // records.
            block->count = std::min(perBlock, count_ - recno + 1);
            block->bytes.resize(size_t{block->count} * length);
            block->first = recno;
            const uint64_t off = header_.headerLength + static_cast<uint64_t>(recno - 1) * length;
            if (env_->readUpTo(fd_, block->bytes.data(), block->bytes.size(),
                               static_cast<off_t>(off)) !=
                static_cast<ssize_t>(block->bytes.size())) {
                // A short read leaves the block marked empty, so the next call reads again.
                block->first = 0;
                return nullptr;
            }
        }
        // The pointer stays valid until a request outside this block refills it.
        return block->bytes.data() + size_t{recno - block->first} * length;
    };
}

Status Table::forEachRecord(const std::function<bool(uint32_t, const char*)>& visit) {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    // Queued appends, the count and the current record are written first, so the reads below see
    // them.
    Status s = flush();
    if (!s) {
        return s;
    }
    // About a megabyte of whole records per read.
    const size_t length = header_.recordLength;
    const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / length));
    std::vector<char> block(size_t{perBlock} * length);
    for (uint32_t first = 1; first <= count_; first += perBlock) {
        // The last block is shorter; n is at least 1 because first is no larger than count_.
        const uint32_t n = std::min(perBlock, count_ - first + 1);
        const size_t want = size_t{n} * length;
        const uint64_t off = header_.headerLength + static_cast<uint64_t>(first - 1) * length;
        if (env_->readUpTo(fd_, block.data(), want, static_cast<off_t>(off)) !=
            static_cast<ssize_t>(want)) {
            return Status::ioError("cannot read the records of " + path_, errno);
        }
        for (uint32_t i = 0; i < n; ++i) {
            // A false return from visit ends the scan with success.
            if (!visit(first + i, block.data() + size_t{i} * length)) {
                return Status::success();
            }
        }
    }
    return Status::success();
}

Status Table::forEachCurrent(const std::function<bool()>& visit) {
    Status s = forEachRecord([&](uint32_t recno, const char* bytes) {
        // Each record is shown as a partial current record; an edit through editable reloads it
        // from the file.
        showPartial(static_cast<int32_t>(recno), bytes);
        return visit();
    });
    // The block the last record came from is gone.
    cur_ = nullptr;
    recno_ = 0;
    partial_ = false;
    return s;
}

void Table::appendStart() {
    // The status of writing the previous record is ignored; dirty_ stays false because append, not
    // writeCurrent, writes this buffer.
    writeCurrent();
    partial_ = false;
    std::memset(buf_.data(), ' ', header_.recordLength);
    cur_ = buf_.data();
    recno_ = 0;
    appending_ = true;
    dirty_ = false;
}

char* Table::editable() {
    // A partial image is reloaded in full before it is edited.
    if (partial_ && !load(recno_)) {
        cur_ = nullptr;
    }
    if (cur_ == nullptr) {
        return nullptr;
    }
    // The mapped bytes are read-only, so the record is copied into buf_ before the first change.
    if (cur_ != buf_.data()) {
        std::memcpy(buf_.data(), cur_, header_.recordLength);
        cur_ = buf_.data();
    }
    // A record being appended is written by append, so it is not marked dirty.
    if (!appending_) {
        dirty_ = true;
    }
    return buf_.data();
}

Status Table::writeHeaderPrefix() {
    // The date is renewed only when the prefix is out of date; the count is written every time.
    if (!prefixCurrent_) {
        today(&header_);  // the date of the last update
    }
    header_.recordCount = count_;
    char p[12];
    dbf::encodePrefix(header_, p);
    if (!env_->writeAt(fd_, p, sizeof p, 0)) {
        return Status::ioError("cannot write " + path_, errno);
    }
    prefixCurrent_ = true;
    countPending_ = false;
    return Status::success();
}

// The offset follows from the record number, as in recordAt; any successful write marks the table
// modified.
Status Table::writeRecord(uint32_t recno, const char* bytes) {
    uint64_t off = header_.headerLength + static_cast<uint64_t>(recno - 1) * header_.recordLength;
    if (!env_->writeAt(fd_, bytes, header_.recordLength, static_cast<off_t>(off))) {
        return Status::ioError("cannot write " + path_, errno);
    }
    modified_ = true;
    return Status::success();
}

// Needs an appendStart since the last append, and takes the lock for the rest of the table's life.
Status Table::append() {
    if (fd_ < 0 || !appending_) {
        return Status::invalid("append without appendStart");
    }
    Status locked = lockForWrite();
    if (!locked) {
        return locked;
    }
    uint64_t off = header_.headerLength + static_cast<uint64_t>(count_) * header_.recordLength;
    // File offsets are kept within 32 bits: a record ending past 4294967295 is refused.
    if (off + header_.recordLength > 0xFFFFFFFFull) {
        return Status::invalid(path_ + " is full");
    }
    if (appendRun_) {
        // The first record of a batch reserves room for the batch and notes its number.
        if (pending_.empty()) {
            pending_.reserve(kPendingAppendBytes + header_.recordLength + 1);
            pendingFirst_ = count_ + 1;
        }
        pending_.insert(pending_.end(), buf_.data(), buf_.data() + header_.recordLength);
        ++count_;
        modified_ = true;
        prefixCurrent_ = false;
        countPending_ = true;
        appending_ = false;
        recno_ = static_cast<int32_t>(count_);
        // The batch is written once it reaches kPendingAppendBytes (1 MiB).
        return pending_.size() < kPendingAppendBytes ? Status::success() : writePendingAppends();
    }
    // The record and the end-of-file marker after it, in one write.
    if (!env_->writeAt(fd_, buf_.data(), header_.recordLength + 1, static_cast<off_t>(off))) {
        // errno is saved before the clean-up calls can change it.
        int err = errno;
        // Leave the file as it was: the header still counts the old records.
        env_->truncate(fd_, static_cast<off_t>(off + 1));
        // The marker is put back at the old end.
        char eof = dbf::kEndOfFile;
        env_->writeAt(fd_, &eof, 1, static_cast<off_t>(off));
        return Status::ioError("cannot write " + path_, err);
    }
    ++count_;
    modified_ = true;
    // The count in the header follows at close or flush: a run of appends writes it once.
    // Until then the file holds records the header does not count, which every reader ignores.
    prefixCurrent_ = false;
    countPending_ = true;
    Status s;
    appending_ = false;
    recno_ = static_cast<int32_t>(count_);
    // Index keys are added only after the record is in the file.
    if (IndexFile* ix = index()) {
        s = ix->added(count_, buf_.data());
    }
    return s;
}

void Table::beginAppends() {
    appendRun_ = true;
}

Status Table::endAppends() {
    appendRun_ = false;
    return writePendingAppends();
}

// Does nothing when no appends are queued or the table is closed.
Status Table::writePendingAppends() {
    if (pending_.empty() || fd_ < 0) {
        return Status::success();
    }
    // Taken out first: a read the index makes while taking the keys must not write them again.
    std::vector<char> records;
    records.swap(pending_);
    const uint32_t first = pendingFirst_;
    const size_t length = header_.recordLength;
    const auto n = static_cast<uint32_t>(records.size() / length);
    // The batch starts where record pendingFirst_ belongs.
    const uint64_t off = header_.headerLength + static_cast<uint64_t>(first - 1) * length;
    // The records and the end-of-file marker after them, in one write.
    records.push_back(dbf::kEndOfFile);
    if (!env_->writeAt(fd_, records.data(), records.size(), static_cast<off_t>(off))) {
        int err = errno;
        // The table ends at its last written record again.
        env_->truncate(fd_, static_cast<off_t>(off + 1));
        char eof = dbf::kEndOfFile;
        env_->writeAt(fd_, &eof, 1, static_cast<off_t>(off));
        // The count drops back to the records before the batch, and a current record among the
        // lost ones is dropped.
        count_ = first - 1;
        if (recno_ > static_cast<int32_t>(count_)) {
            cur_ = nullptr;
            recno_ = 0;
            partial_ = false;
        }
        records.clear();
        // The queued records are discarded; only the emptied buffer is kept.
        pending_.swap(records);
        return Status::ioError("cannot write " + path_, err);
    }
    Status s;
    if (IndexFile* ix = index()) {
        // Stops at the first index failure and returns it.
        for (uint32_t i = 0; i < n && s; ++i) {
            s = ix->added(first + i, records.data() + size_t{i} * length);
        }
    }
    // The buffer is kept for the next block.
    records.clear();
    // The cleared buffer is reused only if nothing was queued while the keys were added.
    if (pending_.empty()) {
        pending_.swap(records);
    }
    return s;
}

// Order: queued appends, then the header count, then a changed current record.
Status Table::flush() {
    if (Status s = writePendingAppends(); !s) {
        return s;
    }
    if (fd_ >= 0 && countPending_) {
        if (Status s = writeHeaderPrefix(); !s) {
            return s;
        }
    }
    return writeCurrent();
}

Status Table::writeCurrent() {
    // There is nothing to write when the record is unchanged, the table is closed, or no stored
    // record is current, as while appending.
    if (!dirty_ || fd_ < 0 || recno_ < 1) {
        dirty_ = false;
        return Status::success();
    }
    // The current record may be one still queued after an append, so the queue is written before
    // it is rewritten.
    if (Status s = writePendingAppends(); !s) {
        return s;
    }
    Status locked = lockForWrite();
    if (!locked) {
        return locked;
    }
    auto recno = static_cast<uint32_t>(recno_);
    IndexFile* ix = index();
    // The old bytes let the index swap the record's old keys for its new ones.
    std::vector<char> before;
    if (ix != nullptr) {
        const char* old = recordAt(recno);
        if (old != nullptr) {
            before.assign(old, old + header_.recordLength);
        }
    }
    Status s = writeRecord(recno, buf_.data());
    if (!s) {
        return s;
    }
    dirty_ = false;
    prefixCurrent_ = false;  // close renews the date
    if (ix != nullptr) {
        // When the old record could not be read, the index is rebuilt from every record.
        if (before.empty()) {
            s = ix->rebuild(count_, [this](uint32_t n) { return recordAt(n); });
        } else {
            s = ix->changed(recno, before.data(), buf_.data());
        }
    }
    return s;
}

Status Table::deleteRecord() {
    // The first byte of the record is its deletion mark; flush writes the change at once.
    char* r = editable();
    if (r == nullptr || appending_) {
        return Status::invalid("no current record to delete");
    }
    r[0] = dbf::kDeleted;
    deletionMarksChanged();
    return flush();
}

Status Table::recallRecord() {
    // Sets the mark back to live and writes it at once.
    char* r = editable();
    if (r == nullptr || appending_) {
        return Status::invalid("no current record to recall");
    }
    r[0] = dbf::kLive;
    deletionMarksChanged();
    return flush();
}

}  // namespace ledgerly::engine
