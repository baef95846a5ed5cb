/*
 * Copies a file or a table pair, expanding SZDD data on the way and, for a table, copying only as
 * far as its counted records reach. copyFile opens the source and creates the target, then
 * copyInto reads a short prefix to choose: SZDD data is expanded, a full-length plain copy is
 * first tried as a clone, and otherwise the prefix is written and the rest copied in chunks with
 * progress calls. A failure removes the target. AppendUndo saves a table's header and tail and a
 * copy of its index so that restore can undo appends.
 */
#include "store/table_copy.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>

#include "engine/engine.h"
#include "store/szdd.h"

namespace ledgerly {

namespace {

// Between two chunks the progress window is updated and Escape is seen.
constexpr std::size_t kChunk = 4 << 20;

// Reads from a file, first handing out bytes already read to look at the header.
class PrefixedReader {
public:
    PrefixedReader(InputFile& file, std::string prefix) : file_(file), prefix_(std::move(prefix)) {}

    // Serves the prefix first, over several calls if the buffer is smaller, and only then reads
    // from the file, whose position already lies past the prefix.
    FileStatus read(char* buffer, std::size_t size, std::size_t* got) {
        if (pos_ < prefix_.size()) {
            std::size_t n = std::min(size, prefix_.size() - pos_);
            prefix_.copy(buffer, n, pos_);
            pos_ += n;
            *got = n;
            return FileStatus::success();
        }
        return file_.read(buffer, size, got);
    }

private:
    InputFile& file_;
    std::string prefix_;
    std::size_t pos_ = 0;
};

// Appends to *prefix until it holds size bytes or the file ends.
FileStatus readPrefix(InputFile& file, std::size_t size, std::string* prefix) {
    // A short file ends the loop without error, so the prefix may be shorter than size; callers
    // check its length.
    std::vector<char> buffer(size);
    while (prefix->size() < size) {
        std::size_t got = 0;
        FileStatus st = file.read(buffer.data(), size - prefix->size(), &got);
        if (!st.ok()) {
            return st;
        }
        if (got == 0) {
            break;
        }
        prefix->append(buffer.data(), got);
    }
    return FileStatus::success();
}

struct CopyPlan {
    bool countedTable = false;
    const CopyProgress* progress = nullptr;
    const FilePermissions* permissions = nullptr;  // 0600 when not given
};

FileStatus copyInto(FileSystem& fs, InputFile& in, OutputFile& out, const std::string& source,
                    const CopyPlan& plan) {
    std::string prefix;
    // A table needs enough bytes for the engine to learn its header length; other files need only
    // the SZDD header.
    FileStatus st =
        readPrefix(in, plan.countedTable ? engine::tableProbeLength() : kSzddHeaderSize, &prefix);
    if (!st.ok()) {
        return st;
    }
    if (isSzddHeader(prefix)) {
        PrefixedReader reader(in, prefix);
        auto read = [&](char* b, std::size_t n, std::size_t* got) {
            return reader.read(b, n, got);
        };
        auto write = [&](const char* b, std::size_t n) { return out.write(b, n); };
        return SzddExpander().expand(read, write, source);
    }
    const std::uint64_t size = in.size();
    std::uint64_t total = size;
    if (plan.countedTable && prefix.size() == engine::tableProbeLength()) {
        uint32_t headerLength = engine::tableHeaderLength(prefix);
        // The full header is read only when its stated length fits in the file; a table shorter
        // than the probe keeps total at its file size.
        if (headerLength > prefix.size() && headerLength <= size) {
            st = readPrefix(in, headerLength, &prefix);
            if (!st.ok()) {
                return st;
            }
        }
        total = countedTableLength(prefix, size);
    }
    // A clone is tried only when the whole file is wanted; if it fails, or the table is trimmed,
    // the bytes are copied.
    if (total == size && fs.clone(in, out)) {
        return FileStatus::success();
    }
    // The prefix already read is written first, cut to total when the counted table is shorter
    // than the bytes read.
    std::uint64_t done = std::min<std::uint64_t>(prefix.size(), total);
    st = out.write(prefix.data(), static_cast<std::size_t>(done));
    // The rest as far as the file still holds it (it may have shrunk since it was opened).
    total = std::min(total, size);
    // Example: total 10 MiB with 32 bytes written gives chunks of 4 MiB, 4 MiB and 2 MiB minus 32,
    // with progress told after each.
    while (st.ok() && done < total) {
        auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, total - done));
        st = fs.copyNext(in, out, n);
        done += n;
        // An empty progress function means no progress; a false answer becomes Cancelled after its
        // chunk was already written.
        if (st.ok() && plan.progress != nullptr && *plan.progress &&
            !(*plan.progress)(done, total)) {
            st = FileStatus::error(FileStatus::Code::Cancelled,
                                   "Copying " + source + " was cancelled");
        }
    }
    return st;
}

FileStatus copyFile(FileSystem& fs, const std::string& source, const std::string& target, bool sync,
                    const CopyPlan& plan) {
    std::unique_ptr<InputFile> in;
    FileStatus st = fs.openRead(source, &in);
    if (!st.ok()) {
        return st;
    }
    std::unique_ptr<OutputFile> out;
    st = fs.create(target, &out);
    if (!st.ok()) {
        st.code = FileStatus::Code::IoError;  // a missing target folder is no missing source
        return st;
    }
    // Permissions are set before any data; a failure skips the copy and removes the target.
    if (plan.permissions != nullptr) {
        st = out->setPermissions(plan.permissions->mode, plan.permissions->group);
    }
    if (st.ok()) {
        st = copyInto(fs, *in, *out, source, plan);
    }
    if (st.ok() && sync) {
        st = out->sync();
    }
    // Once the target is created it is always closed, and a close failure counts only when every
    // earlier step succeeded.
    FileStatus closed = out->close();
    if (st.ok()) {
        st = closed;
    }
    if (!st.ok()) {
        fs.remove(target);
    }
    return st;
}

}  // namespace

FileStatus copyExpanding(FileSystem& fs, const std::string& source, const std::string& target,
                         bool sync, const FilePermissions* permissions) {
    return copyFile(fs, source, target, sync, CopyPlan{false, nullptr, permissions});
}

FileStatus copyTablePair(FileSystem& fs, const TablePair& source, const TablePair& target,
                         const CopyProgress& progress) {
    // A missing file is not an error: the index is copied even when the table was missing, and
    // neither file is synced.
    FileStatus st = copyFile(fs, source.table, target.table, false, {true, &progress});
    if (!st.ok() && !st.notFound()) {
        return st;
    }
    st = copyFile(fs, source.index, target.index, false, {false, &progress});
    if (!st.ok() && !st.notFound()) {
        return st;
    }
    return FileStatus::success();
}

AppendUndo::AppendUndo(FileSystem& fs) : fs_(fs) {}

// Removes the index copy set aside unless restore has moved it back.
AppendUndo::~AppendUndo() {
    if (!aside_.empty()) {
        fs_.remove(aside_);
    }
}

// Records whether the table and index exist, the table's header and its bytes from the end mark
// on, and copies the index to indexAside.
FileStatus AppendUndo::keep(const TablePair& pair, const std::string& indexAside) {
    pair_ = pair;
    hadTable_ = fs_.exists(pair.table);
    if (!hadTable_) {
        return FileStatus::success();  // the appends make the pair; restore removes it
    }
    engine::Env* env = engine::Env::standard();
    const int fd = env->open(pair.table, O_RDONLY);
    if (fd < 0) {
        return FileStatus::error(FileStatus::Code::IoError, "Cannot read " + pair.table + ".");
    }
    off_t size = 0;
    header_.assign(engine::tableProbeLength(), '\0');
    bool ok = env->fileSize(fd, &size) && static_cast<std::uint64_t>(size) >= header_.size() &&
              env->readAt(fd, header_.data(), header_.size(), 0);
    if (ok) {
        const std::uint32_t headerLength = engine::tableHeaderLength(header_);
        if (headerLength > header_.size() && headerLength <= static_cast<std::uint64_t>(size)) {
            header_.resize(headerLength);
            ok = env->readAt(fd, header_.data() + engine::tableProbeLength(),
                             headerLength - engine::tableProbeLength(), engine::tableProbeLength());
        }
    }
    if (ok) {
        // The end mark after the counted records (and anything after it) is overwritten first.
        tailAt_ = std::max<std::uint64_t>(countedTableLength(header_, size), 1) - 1;
        tail_.assign(static_cast<std::size_t>(size - static_cast<off_t>(tailAt_)), '\0');
        ok = tail_.empty() ||
             env->readAt(fd, tail_.data(), tail_.size(), static_cast<off_t>(tailAt_));
    }
    env->close(fd);
    if (!ok) {
        return FileStatus::error(FileStatus::Code::IoError, "Cannot read " + pair.table + ".");
    }
    hadIndex_ = fs_.exists(pair.index);
    if (hadIndex_) {
        FileStatus st = copyExpanding(fs_, pair.index, indexAside);
        if (!st.ok()) {
            return st;
        }
        aside_ = indexAside;
    }
    return FileStatus::success();
}

FileStatus AppendUndo::restore() {
    // When the table did not exist before, removing both files undoes the appends; the results of
    // the removes are not checked.
    if (!hadTable_) {
        fs_.remove(pair_.table);
        fs_.remove(pair_.index);
        return FileStatus::success();
    }
    engine::Env* env = engine::Env::standard();
    const int fd = env->open(pair_.table, O_RDWR);
    bool ok = fd >= 0;
    if (ok) {
        // Truncating to tailAt_ plus the tail's size drops the appended records; then the saved
        // tail and header are written back, and the chain stops at the first failure.
        ok = env->truncate(fd, static_cast<off_t>(tailAt_ + tail_.size())) &&
             (tail_.empty() ||
              env->writeAt(fd, tail_.data(), tail_.size(), static_cast<off_t>(tailAt_))) &&
             env->writeAt(fd, header_.data(), header_.size(), 0);
        engine::forgetTableFile(env, fd);  // no mapping may reach past the new end
        env->close(fd);
    }
    FileStatus st =
        ok ? FileStatus::success()
           : FileStatus::error(FileStatus::Code::IoError, "Cannot restore " + pair_.table + ".");
    // The index comes back from the aside copy by rename, and a table failure is reported in
    // preference to an index failure; with no earlier index, any index the appends made is
    // removed.
    if (hadIndex_) {
        FileStatus moved = fs_.rename(aside_, pair_.index);
        if (moved.ok()) {
            // Clearing aside_ keeps the destructor from removing the renamed index.
            aside_.clear();
        } else if (st.ok()) {
            st = moved;
        }
    } else {
        fs_.remove(pair_.index);
    }
    return st;
}

}  // namespace ledgerly
