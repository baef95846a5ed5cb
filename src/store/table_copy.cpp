#include "store/table_copy.h"

#include <vector>

#include "store/szdd.h"

namespace ledgerly {

namespace {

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

FileStatus readPrefix(InputFile& file, std::size_t size, std::string* prefix) {
    char buffer[kSzddHeaderSize];
    while (prefix->size() < size) {
        std::size_t got = 0;
        FileStatus st = file.read(buffer, size - prefix->size(), &got);
        if (!st.ok()) {
            return st;
        }
        if (got == 0) {
            break;
        }
        prefix->append(buffer, got);
    }
    return FileStatus::success();
}

FileStatus copyInto(InputFile& in, OutputFile& out, const std::string& source) {
    std::string prefix;
    FileStatus st = readPrefix(in, kSzddHeaderSize, &prefix);
    if (!st.ok()) {
        return st;
    }
    PrefixedReader reader(in, prefix);
    auto read = [&](char* b, std::size_t n, std::size_t* got) { return reader.read(b, n, got); };
    auto write = [&](const char* b, std::size_t n) { return out.write(b, n); };
    if (isSzddHeader(prefix)) {
        return SzddExpander().expand(read, write, source);
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::size_t got = 0;
        st = read(buffer.data(), buffer.size(), &got);
        if (!st.ok() || got == 0) {
            return st;
        }
        st = write(buffer.data(), got);
        if (!st.ok()) {
            return st;
        }
    }
}

}  // namespace

FileStatus copyExpanding(FileSystem& fs, const std::string& source, const std::string& target,
                         bool sync, const FilePermissions* permissions) {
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
    if (permissions != nullptr) {
        st = out->setPermissions(permissions->mode, permissions->group);
    }
    if (st.ok()) {
        st = copyInto(*in, *out, source);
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

FileStatus copyTablePair(FileSystem& fs, const TablePair& source, const TablePair& target) {
    for (auto [from, to] :
         {std::pair{&source.table, &target.table}, std::pair{&source.index, &target.index}}) {
        FileStatus st = copyExpanding(fs, *from, *to);
        if (!st.ok() && !st.notFound()) {
            return st;
        }
    }
    return FileStatus::success();
}

}  // namespace ledgerly
