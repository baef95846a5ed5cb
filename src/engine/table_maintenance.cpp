// Table operations over the whole file: the index file and pack.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/index_file.h"
#include "engine/table.h"

namespace ledgerly::engine {

IndexFile* Table::index() {
    return index_.get();
}

Status Table::openIndex(const std::string& path) {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = flush();
    if (!s) {
        return s;
    }
    if (index_) {
        index_->close(count_);
        index_.reset();
    }
    index_ = IndexFile::open(env_, path, layout_, count_, &s);
    return s;
}

Status Table::createIndex(const std::string& path, const std::vector<TagSpec>& tags) {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = flush();
    if (!s) {
        return s;
    }
    if (index_) {
        index_->close(count_);
        index_.reset();
    }
    index_ = IndexFile::create(env_, path, layout_, tags, count_, blockSource(), &s);
    return s;
}

Status Table::reindex() {
    if (!index_) {
        return Status::invalid("table has no index");
    }
    Status s = flush();
    if (!s) {
        return s;
    }
    return index_->rebuild(count_, blockSource());
}

namespace {

// The counts of the last few files counted, by the identity of the file then: a file written
// since has another modification or change time. Each list fill of a query the index answers
// asks again, mostly of an unchanged file.
struct DeletedCounts {
    struct Entry {
        FileIdentity id;
        uint64_t generation = 0;
        uint32_t deleted = 0;
    };
    std::mutex mutex;
    std::array<Entry, 4> entries{};
    size_t next = 0;
    uint64_t generation = 1;  // raised by every change of a deletion mark in this process
};

DeletedCounts& deletedCounts() {
    static DeletedCounts counts;
    return counts;
}

}  // namespace

void Table::deletionMarksChanged() {
    DeletedCounts& counts = deletedCounts();
    std::lock_guard<std::mutex> hold(counts.mutex);
    ++counts.generation;
}

Status Table::countDeleted(uint32_t* deleted) {
    *deleted = 0;
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = flush();
    if (!s) {
        return s;
    }
    FileIdentity id;
    const bool identified = env_->identity(fd_, &id) && id.ino != 0;
    DeletedCounts& counts = deletedCounts();
    if (identified) {
        std::lock_guard<std::mutex> hold(counts.mutex);
        for (const DeletedCounts::Entry& e : counts.entries) {
            if (e.generation == counts.generation && e.id == id) {
                *deleted = e.deleted;
                return Status::success();
            }
        }
    }
    ensureMapped(header_.headerLength + uint64_t{count_} * header_.recordLength);
    if (map_.reused || scansThroughMapping()) {
        for (uint32_t r = 1; r <= count_; ++r) {
            const char* rec = recordAt(r);
            if (rec == nullptr) {
                return Status::ioError("cannot read the records of " + path_);
            }
            *deleted += rec[0] == dbf::kDeleted ? 1 : 0;
        }
    } else {
        s = forEachRecord([deleted](uint32_t, const char* rec) {
            *deleted += rec[0] == dbf::kDeleted ? 1 : 0;
            return true;
        });
        if (!s) {
            return s;
        }
    }
    if (identified) {
        std::lock_guard<std::mutex> hold(counts.mutex);
        counts.entries[counts.next] = {id, counts.generation, *deleted};
        counts.next = (counts.next + 1) % counts.entries.size();
    }
    return Status::success();
}

Status Table::pack() {
    if (fd_ < 0) {
        return Status::invalid("table is closed");
    }
    Status s = flush();
    if (!s) {
        return s;
    }
    s = lockForWrite();
    if (!s) {
        return s;
    }
    appending_ = false;
    cur_ = nullptr;
    partial_ = false;
    recno_ = 0;

    // The packed table is written beside the old one and renamed over it when complete. It is
    // created when the first deleted record is found; the records before it are copied inside
    // the kernel.
    const uint64_t rl = header_.recordLength;
    std::vector<uint32_t> newNumber(count_, 0);  // 0 for a record that goes
    uint32_t kept = 0;
    std::string tmp = path_ + ".pack";
    int out = -1;
    uint64_t dst = header_.headerLength;
    uint64_t sentTo = dst;  // the bytes before this are already on their way to the disk
    auto fail = [&](const std::string& what) {
        int err = errno;
        if (out >= 0) {
            env_->close(out);
            env_->remove(tmp);
        }
        return Status::ioError(what, err);
    };
    // Written bytes are sent to the disk in slices while the next ones are copied, so the sync
    // at the end waits for little.
    constexpr uint64_t kSlice = 8u << 20;
    auto sendWritten = [&] {
        if (dst - sentTo >= kSlice) {
            env_->startWriteback(out, static_cast<off_t>(sentTo), static_cast<off_t>(dst - sentTo));
            sentTo = dst;
        }
    };
    auto copyRecords = [&](uint32_t first, uint32_t end) {  // [first, end) inside the kernel
        uint64_t src = header_.headerLength + (first - 1) * rl;
        uint64_t len = (end - first) * rl;
        while (len > 0) {
            uint64_t n = std::min(len, kSlice);
            if (!env_->copyRange(fd_, static_cast<off_t>(src), out, static_cast<off_t>(dst),
                                 static_cast<size_t>(n))) {
                return false;
            }
            src += n;
            dst += n;
            len -= n;
            sendWritten();
        }
        return true;
    };
    auto startOutput = [&](uint32_t firstDeleted) {
        env_->remove(tmp);  // left by a crash; never followed if it is a link
        out = env_->open(tmp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        return out >= 0 && copyRecords(1, firstDeleted);
    };

    ensureMapped(header_.headerLength + uint64_t{count_} * header_.recordLength);
    if (map_.reused) {
        // A mapping that earlier scans have made warm: the flags cost one load each, and the
        // runs of live records are copied inside the kernel.
        uint32_t runStart = 1;
        for (uint32_t r = 1; r <= count_; ++r) {
            const char* rec = recordAt(r);
            if (rec == nullptr) {
                return fail("cannot read " + path_);
            }
            if (rec[0] != dbf::kDeleted) {
                newNumber[r - 1] = ++kept;
                continue;
            }
            if (out < 0 ? !startOutput(r) : !copyRecords(runStart, r)) {
                return fail("cannot write " + tmp);
            }
            runStart = r + 1;
        }
        if (out >= 0 && !copyRecords(runStart, count_ + 1)) {
            return fail("cannot write " + tmp);
        }
    } else {
        // Otherwise every page would fault once: one pass in large blocks reads the flags, and
        // the live records after the first deleted one are written from the same blocks.
        const auto perBlock = static_cast<uint32_t>(std::max<uint64_t>(1, (1u << 20) / rl));
        std::vector<char> block(perBlock * rl);
        auto writeBlock = [&](uint32_t from, uint32_t to) {  // block entries [from, to)
            if (to > from) {
                if (!env_->writeAt(out, block.data() + from * rl, (to - from) * rl,
                                   static_cast<off_t>(dst))) {
                    return false;
                }
                dst += (to - from) * rl;
                sendWritten();
            }
            return true;
        };
        for (uint32_t first = 1; first <= count_; first += perBlock) {
            uint32_t n = std::min(perBlock, count_ - first + 1);
            if (!env_->readAt(fd_, block.data(), n * rl,
                              static_cast<off_t>(header_.headerLength + (first - 1) * rl))) {
                return fail("cannot read " + path_);
            }
            uint32_t runStart = 0;
            for (uint32_t i = 0; i < n; ++i) {
                if (block[i * rl] != dbf::kDeleted) {
                    newNumber[first - 1 + i] = ++kept;
                    continue;
                }
                if (out < 0 ? !startOutput(first + i) : !writeBlock(runStart, i)) {
                    return fail("cannot write " + tmp);
                }
                runStart = i + 1;
            }
            if (out >= 0 && !writeBlock(runStart, n)) {
                return fail("cannot write " + tmp);
            }
        }
    }
    if (out < 0) {
        return Status::success();  // nothing to remove
    }
    if (dst > sentTo) {
        env_->startWriteback(out, static_cast<off_t>(sentTo), static_cast<off_t>(dst - sentTo));
    }
    dbf::Header h = header_;
    h.recordCount = kept;
    std::string head = dbf::encode(h);
    // Keep any bytes the header carries beyond the descriptors (other programs' tables).
    if (head.size() < h.headerLength) {
        std::string rest(h.headerLength - head.size(), '\0');
        if (!env_->readAt(fd_, rest.data(), rest.size(), static_cast<off_t>(head.size()))) {
            return fail("cannot read " + path_);
        }
        head += rest;
    }
    head.resize(h.headerLength);
    char eof = dbf::kEndOfFile;
    if (!env_->writeAt(out, head.data(), head.size(), 0) ||
        !env_->writeAt(out, &eof, 1, static_cast<off_t>(dst)) || !env_->sync(out)) {
        return fail("cannot write " + tmp);
    }
    if (!env_->rename(tmp, path_)) {
        return fail("cannot replace " + path_);
    }
    // From here on the packed table is the table; the old file's mapping goes with it.
    dropMapping();
    off_t oldSize = 0;
    dev_t oldDev = 0;
    ino_t oldIno = 0;
    if (env_->stat(fd_, &oldSize, &oldDev, &oldIno)) {
        discardMappings(env_, oldDev, oldIno);
    }
    env_->release(fd_);  // with the lock on the old file, which no one can open any more
    fd_ = out;
    flockHeld_ = env_->lock(fd_, true);
    count_ = kept;
    modified_ = true;
    if (index_) {
        s = index_->packed(newNumber, kept, [this](uint32_t n) { return recordAt(n); });
    }
    return s;
}

}  // namespace ledgerly::engine
