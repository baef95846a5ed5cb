/*
 * Stages new contents for a set of files as temporary files beside their targets, then renames
 * them into place. The stage methods append (temp, target) pairs to staged_ or names to removals_.
 * commit() either renames them one by one with the first staged file last, or, for several files
 * in one folder, goes through commitWithRecord, which first writes a checksummed commit record.
 * finishInterrupted reads such a record back through parseRecord and redoes the renames it lists.
 * abandon() deletes the temporary files and clears both lists; it also runs from the destructor,
 * so an object destroyed before commit removes its temporary files.
 */
#include "store/atomic_file_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "store/table_copy.h"

namespace ledgerly {

namespace {

// The message of st with every mention of temp replaced by target.
FileStatus naming(FileStatus st, const std::string& temp, const std::string& target) {
    // The search resumes after the inserted target, so a target that contains temp is not replaced
    // again. For example, with temp ".a.saving-7-0" and target "a", "Cannot write .a.saving-7-0"
    // becomes "Cannot write a".
    for (std::size_t at = st.message.find(temp); at != std::string::npos;
         at = st.message.find(temp, at + target.size())) {
        st.message.replace(at, temp.size(), target);
    }
    return st;
}

// Creates path new with bytes (and permissions, when given) and flushes it to disk; a failure
// leaves no file.
FileStatus writeNewFile(FileSystem& fs, const std::string& path, const std::string& bytes,
                        const FilePermissions* permissions) {
    std::unique_ptr<OutputFile> out;
    FileStatus st = fs.create(path, &out);
    if (!st.ok()) {
        return st;
    }
    if (permissions != nullptr) {
        st = out->setPermissions(permissions->mode, permissions->group);
    }
    if (st.ok()) {
        st = out->write(bytes.data(), bytes.size());
    }
    if (st.ok()) {
        st = out->sync();
    }
    // Close runs even after an earlier failure so the handle is released; its own error counts
    // only when nothing failed before it.
    FileStatus closed = out->close();
    if (st.ok()) {
        st = closed;
    }
    if (!st.ok()) {
        // On any failure the partly written file is removed, so nothing is left under path.
        fs.remove(path);
    }
    return st;
}

// The first line of every commit record; parseRecord rejects bytes that do not start with it.
constexpr const char* kRecordMagic = "ledgerly commit 1\n";
// The most finishInterrupted reads back from a record: 65536 bytes.
constexpr std::size_t kMaxRecordBytes = 1u << 16;

// FNV-1a, 64 bits: enough to tell a whole record from a damaged one.
std::string checksum(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen zero-padded lowercase hex digits plus the terminating NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// A file name of the record: one name in the record's folder.
bool plainName(const std::string& name) {
    // Tabs and newlines separate the record's fields and lines, and a slash, "." or ".." would
    // reach outside the record's folder, so such names are refused.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\n') == std::string::npos && name.find('\t') == std::string::npos;
}

// One line of a record: a "file" line gives temp, target and the temp's size in bytes at commit; a
// "remove" line gives only target.
struct RecordEntry {
    std::string temp;  // empty for a removal
    std::string target;
    off_t size = 0;
};

// Splits on every tab and keeps empty fields: "a\t\tb" gives "a", "", "b", and a line without a
// tab gives one field. The last substr, with npos, takes the rest of the line.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// The entries of a whole record; false for anything else (cut short, damaged, not ours).
bool parseRecord(const std::string& bytes, std::vector<RecordEntry>* entries) {
    const std::string magic = kRecordMagic;
    // The record counts only when it starts with the magic line and ends with "check\t", the
    // checksum of everything before that line, and a newline. rfind takes the last "check\t", so a
    // record cut before its check line fails.
    const std::size_t checkAt = bytes.rfind("check\t");
    if (bytes.compare(0, magic.size(), magic) != 0 || checkAt == std::string::npos ||
        bytes.compare(checkAt, std::string::npos,
                      "check\t" + checksum(bytes.substr(0, checkAt)) + "\n") != 0) {
        return false;
    }
    std::size_t pos = magic.size();
    // Each line between the magic and the check line must be "file\ttemp\ttarget\tsize" or
    // "remove\ttarget"; any other shape rejects the whole record.
    while (pos < checkAt) {
        const std::size_t end = bytes.find('\n', pos);
        const std::vector<std::string> f = fieldsOf(bytes.substr(pos, end - pos));
        pos = end + 1;
        RecordEntry e;
        if (f.size() == 4 && f[0] == "file") {
            e.temp = f[1];
            e.target = f[2];
            char* stop = nullptr;
            // stop must reach the end of the field, so a size such as "12x" is refused. The temp
            // must begin with "." plus its target and hold the marker; for example,
            // ".book.saving-42-0" belongs to "book".
            e.size = static_cast<off_t>(std::strtoll(f[3].c_str(), &stop, 10));
            // A temporary file is always named after its target.
            if (*stop != '\0' || !plainName(e.temp) ||
                e.temp.compare(0, e.target.size() + 1, "." + e.target) != 0 ||
                e.temp.find(AtomicFileSet::kTempMarker) == std::string::npos) {
                return false;
            }
        } else if (f.size() == 2 && f[0] == "remove") {
            e.target = f[1];
        } else {
            return false;
        }
        if (!plainName(e.target)) {
            return false;
        }
        entries->push_back(std::move(e));
    }
    return true;
}

}  // namespace

// The umask can only be read by setting it, so it is set to 022 and restored at once; the result
// is computed on the first call and cached. A umask of 022 gives 0644, and 077 gives 0600.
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
    // An object destroyed without commit deletes its temporary files and leaves the targets
    // unchanged.
    abandon();
}

bool AtomicFileSet::isTempOf(const std::string& name, long pid) {
    // With pid 42 the marker is ".saving-42-". The trailing dash makes ".book.saving-42-3" match
    // and ".book.saving-421-0" not.
    std::string marker = std::string(kTempMarker) + std::to_string(pid) + "-";
    return !name.empty() && name[0] == '.' && name.find(marker) != std::string::npos;
}

std::string AtomicFileSet::tempNameFor(const std::string& target) {
    std::string dir = dirOf(target);
    // For target "docs/book" and pid 42 the prefix is "docs/.book.saving-42-"; a target without a
    // slash gets no folder part.
    std::string prefix = (target.find('/') == std::string::npos ? "" : dir + "/") + "." +
                         nameOf(target) + kTempMarker + std::to_string(::getpid()) + "-";
    // Counts up from 0 and takes the first name that does not exist yet, so a name already taken,
    // such as one left by an earlier save, is skipped.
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
        // Any failure to query target becomes IoError, so NotFound reaches callers only from
        // prepareStage's missing-source check.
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
    // Keeps only the read, write and execute bits of owner, group and others, dropping the file
    // type and the setuid, setgid and sticky bits.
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
    st = writeNewFile(fs_, temp, bytes, &permissions);
    if (!st.ok()) {
        // A failed write is reported as IoError under the target's name; writeNewFile has already
        // removed the temporary file.
        st.code = FileStatus::Code::IoError;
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
        // copyExpanding's NotFound becomes IoError, so NotFound from stageCopy still means only a
        // missing source.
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
    // When this rename fails, for example across file systems, the move falls back to the copy at
    // the end.
    if (fs_.rename(source, temp).ok()) {
        // settle applies the target's permissions to the moved file. If it fails, the file is
        // renamed back and copied instead; if even that rename fails, the file is deleted and
        // source no longer exists.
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

std::string AtomicFileSet::recordPathFor(const std::string& firstTarget) {
    const std::string dir = dirOf(firstTarget);
    // "docs/book" gives "docs/.book.commit", in the same folder as the first target.
    return (firstTarget.find('/') == std::string::npos ? "" : dir + "/") + "." +
           nameOf(firstTarget) + ".commit";
}

FileStatus AtomicFileSet::lockStaged(const std::string& target, std::unique_ptr<FileLock>* lock) {
    // Only the first staged entry with this target is locked.
    for (const Staged& s : staged_) {
        if (s.target == target) {
            return fs_.lock(s.temp, lock);
        }
    }
    return FileStatus::error(FileStatus::Code::NotFound, "Nothing staged for " + target);
}

FileStatus AtomicFileSet::commit() {
    // Collects the folder of every target; a record stores bare names, so it can only describe
    // files of one folder.
    std::set<std::string> folders;
    for (const Staged& s : staged_) {
        folders.insert(dirOf(s.target));
    }
    for (const std::string& target : removals_) {
        folders.insert(dirOf(target));
    }
    // Two or more files (staged plus removals) in one folder go through the record; a single file,
    // or files across folders, use the plain renames below.
    if (staged_.size() + removals_.size() > 1 && folders.size() == 1) {
        return commitWithRecord();
    }
    // One file (or files in several folders): each rename is atomic on its own. The first file
    // staged goes in only once the others and the removals are durable.
    std::set<std::string> dirs;
    // Syncs each folder touched since the last call, so its renames and removals are durable, then
    // forgets those folders.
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
    // Entries from 1 onward go first, and entry 0 waits until everything else is durable. With
    // three staged files the order is 1, 2, removals, sync, 0, sync.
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
        // A removal target that no longer exists is skipped, and only folders where something was
        // removed are synced.
        if (fs_.exists(target)) {
            fs_.remove(target);
            dirs.insert(dirOf(target));
        }
    }
    removals_.clear();
    syncDirs();
    if (!staged_.empty()) {
        // If the first file's rename fails, the other files and the removals are already in place
        // and stay so.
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

FileStatus AtomicFileSet::renameAll() {
    // The header (the first file staged) last, as readers without the record expect.
    std::vector<std::size_t> order;
    // With staged entries 0, 1 and 2 the order is 1, 2, 0.
    for (std::size_t i = 1; i < staged_.size(); ++i) {
        order.push_back(i);
    }
    if (!staged_.empty()) {
        order.push_back(0);
    }
    FileStatus failed;
    bool renamed = false;
    for (std::size_t i : order) {
        const Staged& s = staged_[i];
        FileStatus st = fs_.rename(s.temp, s.target);
        if (!st.ok()) {
            // A failure before any rename returns Cancelled, so commitWithRecord can take the
            // change back. Once one file is in, later failures keep the first error and the loop
            // goes on, so every rename that can succeed is done.
            if (!renamed) {
                st.code = FileStatus::Code::Cancelled;
                return naming(st, s.temp, s.target);
            }
            // The rest still go in; the record stays for the next open to finish this one.
            if (failed.ok()) {
                failed = naming(st, s.temp, s.target);
            }
            continue;
        }
        renamed = true;
    }
    // Removals run after the renames even when a rename failed; their failures also keep only the
    // first error.
    for (const std::string& target : removals_) {
        if (fs_.exists(target) && !fs_.remove(target).ok() && failed.ok()) {
            failed = FileStatus::error(FileStatus::Code::IoError, "Cannot delete " + target);
        }
    }
    return failed;
}

FileStatus AtomicFileSet::commitWithRecord() {
    // With nothing staged, the first removal names the record.
    const std::string first = staged_.empty() ? removals_.front() : staged_.front().target;
    const std::string dir = dirOf(first);
    const std::string record = recordPathFor(first);
    // A change a dead program left on the same files is finished before this one starts.
    if (finishInterrupted(fs_, first).locked()) {
        abandon();
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot write " + first + ": another program is saving it.");
    }
    std::string bytes = kRecordMagic;
    for (const Staged& s : staged_) {
        FileInfo info;
        fs_.info(s.temp, &info);
        // Bare names are stored, since commit() sends only changes within one folder here. The
        // size lets finishInterrupted tell a whole temporary file from one cut short.
        bytes += "file\t" + nameOf(s.temp) + "\t" + nameOf(s.target) + "\t" +
                 std::to_string(info.size) + "\n";
    }
    for (const std::string& target : removals_) {
        bytes += "remove\t" + nameOf(target) + "\n";
    }
    // The checksum covers the magic line and every entry line; parseRecord recomputes it over the
    // same prefix.
    bytes += "check\t" + checksum(bytes) + "\n";

    // The record is written whole under a temporary name and renamed into place: it exists
    // whole or not at all. Its rename, once durable, decides the change.
    const std::string temp = tempNameFor(record);
    FileStatus st = writeNewFile(fs_, temp, bytes, nullptr);
    std::unique_ptr<FileLock> held;
    if (st.ok()) {
        // held is kept until this function returns, so the lock taken on the record's file lasts
        // through the renames below.
        fs_.lock(temp, &held);  // a file system without locks commits all the same
        st = fs_.rename(temp, record);
    }
    if (!st.ok()) {
        fs_.remove(temp);
        abandon();
        st.code = FileStatus::Code::IoError;
        // Both the temporary name and the record's name are replaced by first, so the message
        // names the document.
        return naming(naming(st, temp, first), record, first);
    }
    // Makes the record's rename durable before any target is touched; from here on, a crash is
    // finished by the next open.
    fs_.syncDir(dir);

    st = renameAll();
    // Nothing was renamed, so removing the record and the temporaries leaves the old files as they
    // were.
    if (st.cancelled()) {
        // Nothing was renamed: the change is taken back whole.
        fs_.remove(record);
        abandon();
        st.code = FileStatus::Code::IoError;
        return st;
    }
    // The lists are cleared without abandon even on a partial failure: the temporaries not yet
    // renamed stay on disk for finishInterrupted, which needs them.
    fs_.syncDir(dir);
    staged_.clear();
    removals_.clear();
    if (!st.ok()) {
        return st;  // the record and what is left go to the next open
    }
    // The record goes only after the renames and removals are synced; a crash before this line is
    // still finished on the next open.
    fs_.remove(record);
    fs_.syncDir(dir);
    return st;
}

FileStatus AtomicFileSet::finishInterrupted(FileSystem& fs, const std::string& firstTarget) {
    const std::string record = recordPathFor(firstTarget);
    if (!fs.exists(record)) {
        return FileStatus::success();
    }
    std::unique_ptr<FileLock> held;
    FileStatus st = fs.lock(record, &held);
    // Only a lock held elsewhere stops here; any other result, for example from a file system
    // without locks, lets the finish go ahead.
    if (st.locked()) {
        return st;
    }
    std::string bytes;
    // A record that cannot be read within kMaxRecordBytes is left in place and reported as
    // success.
    if (!readWholeFile(fs, record, &bytes, kMaxRecordBytes).ok()) {
        return FileStatus::success();  // gone meanwhile, or not a file of ours
    }
    std::vector<RecordEntry> entries;
    const std::string dir = dirOf(record);
    // A record that fails parseRecord has its entries ignored; only the record itself is removed
    // below.
    if (parseRecord(bytes, &entries)) {
        for (const RecordEntry& e : entries) {
            // Names in the record are bare, so paths are rebuilt from the record's folder.
            const std::string target = dir + "/" + e.target;
            if (e.temp.empty()) {
                if (fs.exists(target)) {
                    fs.remove(target);
                }
                continue;
            }
            const std::string temp = dir + "/" + e.temp;
            FileInfo info;
            // A temporary file that is gone was renamed before the program died.
            if (fs.info(temp, &info).ok() && info.exists && !info.isLink && info.size == e.size) {
                st = fs.rename(temp, target);
                if (!st.ok()) {
                    // Returning before the record is removed lets a later open try again.
                    return naming(st, temp, target);  // the record stays for another try
                }
            }
        }
        fs.syncDir(dir);
    }
    // Also reached for a record that did not parse, which is then removed.
    st = fs.remove(record);
    fs.syncDir(dir);
    return st;
}

void AtomicFileSet::abandon() {
    // Temps already renamed no longer exist under their temp names and are skipped. The removals
    // are never carried out here; clearing removals_ drops them.
    for (const Staged& s : staged_) {
        if (fs_.exists(s.temp)) {
            fs_.remove(s.temp);
        }
    }
    staged_.clear();
    removals_.clear();
}

}  // namespace ledgerly
