#include "store/table_copy.h"

#include <algorithm>
#include <vector>

#include "engine/dbf_header.h"
#include "store/szdd.h"

namespace ledgerly {

namespace {

// Between two chunks the progress window is updated and Escape is seen.
constexpr std::size_t kChunk = 4 << 20;

// Reads from a file, first handing out bytes already read to look at the header.
class PrefixedReader {
public:
    PrefixedReader(InputFile& file, std::string prefix) : file_(file), prefix_(std::move(prefix)) {}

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
    FileStatus st =
        readPrefix(in, plan.countedTable ? engine::dbf::kPrefixSize : kSzddHeaderSize, &prefix);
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
    if (plan.countedTable && prefix.size() == engine::dbf::kPrefixSize) {
        uint32_t headerLength = engine::dbf::headerLengthOf(prefix.data());
        if (headerLength > prefix.size() && headerLength <= size) {
            st = readPrefix(in, headerLength, &prefix);
            if (!st.ok()) {
                return st;
            }
        }
        total = countedTableLength(prefix, size);
    }
    if (total == size && fs.clone(in, out)) {
        return FileStatus::success();
    }
    std::uint64_t done = std::min<std::uint64_t>(prefix.size(), total);
    st = out.write(prefix.data(), static_cast<std::size_t>(done));
    // The rest as far as the file still holds it (it may have shrunk since it was opened).
    total = std::min(total, size);
    while (st.ok() && done < total) {
        auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, total - done));
        st = fs.copyNext(in, out, n);
        done += n;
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
    if (plan.permissions != nullptr) {
        st = out->setPermissions(plan.permissions->mode, plan.permissions->group);
    }
    if (st.ok()) {
        st = copyInto(fs, *in, *out, source, plan);
    }
    if (st.ok() && sync) {
        st = out->sync();
    }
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

std::uint64_t countedTableLength(std::string_view header, std::uint64_t fileSize) {
    if (header.size() < engine::dbf::kPrefixSize ||
        engine::dbf::headerLengthOf(header.data()) > header.size()) {
        return fileSize;
    }
    engine::dbf::Header h;
    if (!engine::dbf::decode(header.data(), header.size(), static_cast<off_t>(fileSize), &h)) {
        return fileSize;
    }
    std::uint64_t counted =
        std::uint64_t{h.headerLength} + std::uint64_t{h.recordCount} * h.recordLength + 1;
    return std::min(counted, fileSize);
}

FileStatus copyExpanding(FileSystem& fs, const std::string& source, const std::string& target,
                         bool sync, const FilePermissions* permissions) {
    return copyFile(fs, source, target, sync, CopyPlan{false, nullptr, permissions});
}

FileStatus copyTablePair(FileSystem& fs, const TablePair& source, const TablePair& target,
                         const CopyProgress& progress) {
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

}  // namespace ledgerly
