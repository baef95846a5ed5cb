// Table operations over the whole file: the index file and pack.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    index_ = IndexFile::create(
        env_, path, layout_, tags, count_, [this](uint32_t n) { return recordAt(n); }, &s);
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
    return index_->rebuild(count_, [this](uint32_t n) { return recordAt(n); });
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
    recno_ = 0;

    // Which records stay, and their new numbers.
    std::vector<uint32_t> newNumber(count_, 0);
    uint32_t kept = 0;
    ensureMapped(header_.headerLength + uint64_t{count_} * header_.recordLength);
    if (map_.reused) {
        // A mapping that earlier scans have made warm: the flags cost one load each.
        for (uint32_t r = 1; r <= count_; ++r) {
            const char* rec = recordAt(r);
            if (rec == nullptr) {
                return Status::ioError("cannot read " + path_, errno);
            }
            if (rec[0] != dbf::kDeleted) {
                newNumber[r - 1] = ++kept;
            }
        }
    } else {
        // Otherwise every page would fault once: reading large blocks is cheaper.
        const uint64_t rl = header_.recordLength;
        const auto perBlock = static_cast<uint32_t>(std::max<uint64_t>(1, (1u << 20) / rl));
        std::vector<char> block(perBlock * rl);
        for (uint32_t first = 1; first <= count_; first += perBlock) {
            uint32_t n = std::min(perBlock, count_ - first + 1);
            if (!env_->readAt(fd_, block.data(), n * rl,
                              static_cast<off_t>(header_.headerLength + (first - 1) * rl))) {
                return Status::ioError("cannot read " + path_, errno);
            }
            for (uint32_t i = 0; i < n; ++i) {
                if (block[i * rl] != dbf::kDeleted) {
                    newNumber[first - 1 + i] = ++kept;
                }
            }
        }
    }
    if (kept == count_) {
        return Status::ok();
    }

    // The packed table is written beside the old one and renamed over it when complete; runs
    // of live records are copied inside the kernel.
    std::string tmp = path_ + ".pack";
    int out = env_->open(tmp, O_RDWR | O_CREAT | O_TRUNC);
    if (out < 0) {
        return Status::ioError("cannot create " + tmp, errno);
    }
    auto fail = [&](const std::string& what) {
        int err = errno;
        env_->close(out);
        env_->remove(tmp);
        return Status::ioError(what, err);
    };
    const uint64_t rl = header_.recordLength;
    uint64_t dst = header_.headerLength;
    for (uint32_t r = 1; r <= count_;) {
        if (newNumber[r - 1] == 0) {
            ++r;
            continue;
        }
        uint32_t first = r;
        while (r <= count_ && newNumber[r - 1] != 0) {
            ++r;
        }
        // In slices, each sent on its way to the disk while the next is copied, so the sync
        // at the end waits for little.
        uint64_t len = (r - first) * rl;
        uint64_t src = header_.headerLength + (first - 1) * rl;
        constexpr uint64_t kSlice = 8u << 20;
        while (len > 0) {
            uint64_t n = std::min(len, kSlice);
            if (!env_->copyRange(fd_, static_cast<off_t>(src), out, static_cast<off_t>(dst),
                                 static_cast<size_t>(n))) {
                return fail("cannot write " + tmp);
            }
            env_->startWriteback(out, static_cast<off_t>(dst), static_cast<off_t>(n));
            src += n;
            dst += n;
            len -= n;
        }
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
