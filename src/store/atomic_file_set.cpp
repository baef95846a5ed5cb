#include "store/atomic_file_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "store/status_text.h"
#include "store/table_copy.h"

namespace ledgerly {

namespace {

// st told of target, never of its temporary file.
FileStatus naming(FileStatus st, const std::string& temp, const std::string& target) {
    st.message = statusText(st, {{temp, target}});
    return st;
}

}  // namespace

mode_t defaultFileMode() {
    static const mode_t mode = [] {
        mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

AtomicFileSet::AtomicFileSet(FileSystem& fs) : fs_(fs) {
    newFiles_.mode = defaultFileMode();
}

AtomicFileSet::~AtomicFileSet() {
    abandon();
}

bool AtomicFileSet::isTempOf(const std::string& name, long pid) {
    std::string marker = std::string(kTempMarker) + std::to_string(pid) + "-";
    return !name.empty() && name[0] == '.' && name.find(marker) != std::string::npos;
}

std::string AtomicFileSet::tempNameFor(const std::string& target) {
    std::string dir = dirOf(target);
    std::string prefix = (target.find('/') == std::string::npos ? "" : dir + "/") + "." +
                         nameOf(target) + kTempMarker + std::to_string(::getpid()) + "-";
    for (int n = 0;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (!fs_.exists(name)) {
            return name;
        }
    }
}

FileStatus AtomicFileSet::permissionsFor(const std::string& target, FilePermissions* permissions) {
    FileInfo info;
    FileStatus st = fs_.info(target, &info);
    if (!st.ok()) {
        return FileStatus::error(FileStatus::Code::IoError, st.message);
    }
    if (!info.exists) {
        *permissions = newFiles_;
        return st;
    }
    if (!info.writable) {
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot write " + target + ": the file is read-only.");
    }
    permissions->mode = info.mode & 0777;
    permissions->group = info.group;
    return st;
}

FileStatus AtomicFileSet::stageBytes(const std::string& target, const std::string& bytes) {
    FilePermissions permissions;
    FileStatus st = permissionsFor(target, &permissions);
    if (!st.ok()) {
        return st;
    }
    std::string temp = tempNameFor(target);
    std::unique_ptr<OutputFile> out;
    st = fs_.create(temp, &out);
    if (!st.ok()) {
        st.code = FileStatus::Code::IoError;
        return naming(st, temp, target);
    }
    st = out->setPermissions(permissions.mode, permissions.group);
    if (st.ok()) {
        st = out->write(bytes.data(), bytes.size());
    }
    if (st.ok()) {
        st = out->sync();
    }
    FileStatus closed = out->close();
    if (st.ok()) {
        st = closed;
    }
    if (!st.ok()) {
        fs_.remove(temp);
        return naming(st, temp, target);
    }
    staged_.push_back({temp, target});
    return st;
}

FileStatus AtomicFileSet::prepareStage(const std::string& target, const std::string& source,
                                       FilePermissions* permissions) {
    if (!fs_.exists(source)) {
        return FileStatus::error(FileStatus::Code::NotFound, "Missing " + source);
    }
    return permissionsFor(target, permissions);
}

FileStatus AtomicFileSet::stageCopy(const std::string& target, const std::string& source) {
    FilePermissions permissions;
    FileStatus st = prepareStage(target, source, &permissions);
    if (!st.ok()) {
        return st;
    }
    std::string temp = tempNameFor(target);
    st = copyExpanding(fs_, source, temp, /*sync=*/true, &permissions);
    if (!st.ok()) {
        if (st.notFound()) {
            st.code = FileStatus::Code::IoError;
        }
        return naming(st, temp, target);
    }
    staged_.push_back({temp, target});
    return st;
}

FileStatus AtomicFileSet::stageMove(const std::string& target, const std::string& source) {
    FilePermissions permissions;
    FileStatus st = prepareStage(target, source, &permissions);
    if (!st.ok()) {
        return st;
    }
    const std::string temp = tempNameFor(target);
    if (fs_.rename(source, temp).ok()) {
        if (fs_.settle(temp, permissions).ok()) {
            staged_.push_back({temp, target});
            return st;
        }
        if (!fs_.rename(temp, source).ok()) {
            fs_.remove(temp);
            return FileStatus::error(FileStatus::Code::IoError, "Cannot write " + target);
        }
    }
    return stageCopy(target, source);
}

FileStatus AtomicFileSet::stageRemoval(const std::string& target) {
    FileInfo info;
    fs_.info(target, &info);
    if (info.exists && !info.writable) {
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot write " + target + ": the file is read-only.");
    }
    removals_.push_back(target);
    return FileStatus::success();
}

FileStatus AtomicFileSet::commit() {
    // The first file staged (a document's header) goes in only once the others and the
    // removals are durable, so a crash never leaves it beside files older than itself.
    std::set<std::string> dirs;
    auto syncDirs = [&] {
        for (const std::string& dir : dirs) {
            fs_.syncDir(dir);
        }
        dirs.clear();
    };
    auto rename = [&](std::size_t i) {
        const Staged& s = staged_[i];
        FileStatus st = fs_.rename(s.temp, s.target);
        if (st.ok()) {
            dirs.insert(dirOf(s.target));
            return st;
        }
        return naming(st, s.temp, s.target);
    };
    for (std::size_t i = 1; i < staged_.size(); ++i) {
        FileStatus st = rename(i);
        if (!st.ok()) {
            // What is renamed stays; the rest is removed.
            staged_.erase(staged_.begin() + 1, staged_.begin() + static_cast<std::ptrdiff_t>(i));
            abandon();
            syncDirs();
            return st;
        }
    }
    for (const std::string& target : removals_) {
        if (fs_.exists(target)) {
            fs_.remove(target);
            dirs.insert(dirOf(target));
        }
    }
    removals_.clear();
    syncDirs();
    if (!staged_.empty()) {
        FileStatus st = rename(0);
        if (!st.ok()) {
            abandon();
            return st;
        }
        syncDirs();
    }
    staged_.clear();
    return FileStatus::success();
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
