#include "store/atomic_file_set.h"

#include <unistd.h>

#include <set>

#include "store/table_copy.h"

namespace ledgerly {

AtomicFileSet::~AtomicFileSet() {
    abandon();
}

std::string AtomicFileSet::tempNameFor(const std::string& target) {
    std::string dir = dirOf(target);
    std::string prefix = (target.find('/') == std::string::npos ? "" : dir + "/") + "." +
                         nameOf(target) + ".saving-" + std::to_string(::getpid()) + "-";
    for (int n = 0;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (!fs_.exists(name)) {
            return name;
        }
    }
}

FileStatus AtomicFileSet::stageBytes(const std::string& target, const std::string& bytes) {
    std::string temp = tempNameFor(target);
    std::unique_ptr<OutputFile> out;
    FileStatus st = fs_.create(temp, &out);
    if (!st.ok()) {
        st.code = FileStatus::Code::IoError;
        st.message = "Cannot write " + target + ": " + st.message;
        return st;
    }
    st = out->write(bytes.data(), bytes.size());
    if (st.ok()) {
        st = out->sync();
    }
    FileStatus closed = out->close();
    if (st.ok()) {
        st = closed;
    }
    if (!st.ok()) {
        fs_.remove(temp);
        return st;
    }
    staged_.push_back({temp, target});
    return st;
}

FileStatus AtomicFileSet::stageCopy(const std::string& target, const std::string& source) {
    if (!fs_.exists(source)) {
        return FileStatus::error(FileStatus::Code::NotFound, "Missing " + source);
    }
    std::string temp = tempNameFor(target);
    FileStatus st = copyExpanding(fs_, source, temp, /*sync=*/true);
    if (!st.ok()) {
        if (st.notFound()) {
            st.code = FileStatus::Code::IoError;
        }
        return st;
    }
    staged_.push_back({temp, target});
    return st;
}

void AtomicFileSet::stageRemoval(const std::string& target) {
    removals_.push_back(target);
}

FileStatus AtomicFileSet::commit() {
    std::set<std::string> dirs;
    FileStatus result;
    for (const Staged& s : staged_) {
        FileStatus st = fs_.rename(s.temp, s.target);
        if (!st.ok()) {
            result = st;
            break;
        }
        dirs.insert(dirOf(s.target));
    }
    if (!result.ok()) {
        abandon();
        return result;
    }
    staged_.clear();
    for (const std::string& target : removals_) {
        if (fs_.exists(target)) {
            fs_.remove(target);
            dirs.insert(dirOf(target));
        }
    }
    removals_.clear();
    for (const std::string& dir : dirs) {
        fs_.syncDir(dir);
    }
    return result;
}

void AtomicFileSet::abandon() {
    for (const Staged& s : staged_) {
        if (fs_.exists(s.temp)) {
            fs_.remove(s.temp);
        }
    }
    staged_.clear();
    removals_.clear();
}

}  // namespace ledgerly
