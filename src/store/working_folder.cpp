/*
 * Manages this program's folder of working copies and recovers the folders of programs that died.
 * path() makes and locks the folder on first use and caches it in path_. writeNote and replaceFile
 * write files inside it under a second name and then rename them. remove(), also run by the
 * destructor of the static instance from current(), empties and deletes the folder. findLeftovers
 * scans the base directory for other folders of ours whose lock it can take, keeps those locks in
 * deadLocks_ and reads their notes. discardLeftovers or discardLeftoversExcept must follow to
 * delete those folders or give up the locks.
 */
#include "store/working_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "store/atomic_file_set.h"
#include "store/document_files.h"

namespace ledgerly {

namespace {

constexpr const char* kFolderPrefix = "ledgerly-";
constexpr const char* kNoteExt = ".TMP";
constexpr std::size_t kMaxNoteBytes = 1u << 16;

// Compares only the first three characters of the entry with each kind's tempPrefix and returns
// the first kind that matches, or null when none does.
const ListKind* kindOfPrefix(const std::string& name) {
    for (const ListKind* kind : {&kPhoneKind, &kGlossaryKind, &kReminderKind}) {
        if (name.compare(0, 3, kind->tempPrefix) == 0) {
            return kind;
        }
    }
    return nullptr;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The process id in "ledgerly-<pid>-XXXXXX"; 0 when the name is not one of ours.
long pidOfFolder(const std::string& name) {
    std::string prefix = kFolderPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    char* end = nullptr;
    // The digits are read after the prefix and must be followed by '-'. "ledgerly-1234-ab12cd"
    // gives 1234. "ledgerly-12x" stops at 'x' and gives 0, and "ledgerly-x" parses nothing and
    // gives 0.
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    return end != nullptr && *end == '-' && pid > 0 ? pid : 0;
}

// Same bytes in both files; false when either cannot be read.
bool sameContents(FileSystem& fs, const std::string& a, const std::string& b) {
    std::unique_ptr<InputFile> in[2];
    if (!fs.openRead(a, &in[0]).ok() || !fs.openRead(b, &in[1]).ok()) {
        return false;
    }
    std::string buf[2] = {std::string(1 << 16, '\0'), std::string(1 << 16, '\0')};
    // Compares the two files chunk by chunk. A chunk of a different length or different bytes ends
    // with false; both files reaching their end together ends with true.
    for (;;) {
        std::size_t got[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // Our files: a read returns what was asked unless the file ends.
            if (!in[i]->read(buf[i].data(), buf[i].size(), &got[i]).ok()) {
                return false;
            }
        }
        if (got[0] != got[1] || buf[0].compare(0, got[0], buf[1], 0, got[1]) != 0) {
            return false;
        }
        if (got[0] == 0) {
            return true;
        }
    }
}

}  // namespace

std::string WorkingCopyNote::encode() const {
    // One item a line; paths with a line break cannot be named by the file dialogs.
    return "document=" + document + "\ntitle=" + title + "\nsaving=" + saving + "\n";
}

// Splits on '\n' and then at the first '=', so a value may itself hold '='.
// "document=/a=b\ntitle=T" gives document "/a=b" and title "T". Lines without '=' and unknown keys
// are ignored, a key given twice keeps its last value, and missing keys stay empty.
WorkingCopyNote WorkingCopyNote::decode(const std::string& bytes) {
    WorkingCopyNote note;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            std::string value = line.substr(eq + 1);
            if (key == "document") {
                note.document = value;
            } else if (key == "title") {
                note.title = value;
            } else if (key == "saving") {
                note.saving = value;
            }
        }
        start = end + 1;
    }
    return note;
}

WorkingFolder& WorkingFolder::current() {
    // Made on first call and destroyed at program exit; its destructor then removes the folder.
    static WorkingFolder folder;
    return folder;
}

WorkingFolder::WorkingFolder(FileSystem& fs) : fs_(fs) {}

WorkingFolder::~WorkingFolder() {
    // The locks on dead folders are given up before this program's own folder is removed.
    deadLocks_.clear();
    remove();
}

std::string WorkingFolder::baseDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        std::string dir = runtime;
        // Trailing slashes are trimmed, so "/run/user/1000/" becomes "/run/user/1000"; a lone "/"
        // is kept. An unset or empty variable falls back to tempDirectory().
        while (dir.size() > 1 && dir.back() == '/') {
            dir.pop_back();
        }
        return dir;
    }
    return tempDirectory();
}

FileStatus WorkingFolder::path(std::string* path) {
    // The folder is made only once; later calls return the cached path_. The trailing XXXXXX is
    // the template that makePrivateFolder fills in and reports back in made.
    if (path_.empty()) {
        const std::string name =
            std::string("/") + kFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
        std::string made;
        FileStatus st = fs_.makePrivateFolder(baseDirectory() + name, &made);
        if (!st.ok() && baseDirectory() != tempDirectory()) {
            st = fs_.makePrivateFolder(tempDirectory() + name, &made);  // a runtime folder gone
        }
        if (!st.ok()) {
            return st;
        }
        // Without the lock the folder would look like one left by a dead program, so a folder that
        // cannot be locked is removed rather than used.
        st = fs_.lock(made, &lock_);
        if (!st.ok()) {
            fs_.removeFolder(made);
            return st;
        }
        path_ = made;
    }
    *path = path_;
    return FileStatus::success();
}

WorkingFolder::SavingNote::~SavingNote() {
    // A default or moved-from note has an empty path_ and removes nothing, so each note file is
    // removed once.
    if (fs_ != nullptr && !path_.empty()) {
        fs_->remove(path_);
    }
}

WorkingFolder::SavingNote WorkingFolder::noteSaving(const std::string& target) {
    std::string folder;
    if (!path(&folder).ok()) {
        return {};
    }
    // The counter makes every call's name new, "SAVE1.TMP", "SAVE2.TMP" and so on. The note holds
    // only the saving field. Any failure returns an empty SavingNote that removes nothing.
    const std::string note = folder + "/SAVE" + std::to_string(++savingNotes_) + kNoteExt;
    if (!writeNote(note, WorkingCopyNote{{}, {}, target}).ok()) {
        return {};
    }
    return SavingNote(fs_, note);
}

void WorkingFolder::remove() {
    if (path_.empty()) {
        return;
    }
    // Every entry is deleted and the lock released before the folder itself can be removed.
    // Clearing path_ makes the next path() create a fresh folder.
    for (const std::string& name : fs_.list(path_)) {
        fs_.remove(path_ + "/" + name);
    }
    lock_.reset();
    fs_.removeFolder(path_);
    path_.clear();
}

FileStatus WorkingFolder::writeNote(const std::string& notePath, const WorkingCopyNote& note) {
    return replaceFile(notePath, note.encode());
}

FileStatus WorkingFolder::replaceFile(const std::string& notePath, const std::string& bytes) {
    std::string fresh = notePath + ".new";
    // A stale ".new" left by an earlier failed write is removed before a new one is created.
    if (fs_.exists(fresh)) {
        fs_.remove(fresh);
    }
    std::unique_ptr<OutputFile> out;
    FileStatus st = fs_.create(fresh, &out);
    if (!st.ok()) {
        return st;
    }
    // A write error is reported ahead of the close status. The rename runs only when both
    // succeeded, and any failure deletes the ".new" file, so the file at notePath stays as it was.
    st = out->write(bytes.data(), bytes.size());
    FileStatus closed = out->close();
    if (st.ok()) {
        st = closed;
    }
    if (st.ok()) {
        st = fs_.rename(fresh, notePath);
    }
    if (!st.ok()) {
        fs_.remove(fresh);
    }
    return st;
}

std::vector<WorkingFolder::Leftover> WorkingFolder::findLeftovers() {
    std::vector<Leftover> found;
    std::string base = baseDirectory();
    for (const std::string& name : fs_.list(base)) {
        long pid = pidOfFolder(name);
        std::string folder = base + "/" + name;
        // Entries that are not "ledgerly-<pid>-..." and this program's own folder are skipped.
        if (pid == 0 || folder == path_) {
            continue;
        }
        // Only a real folder of this user that nobody else may enter: never one planted by
        // another user in a shared temporary folder, nor a link to somewhere else.
        FileInfo info;
        if (!fs_.info(folder, &info).ok() || !info.exists || info.isLink || !info.isFolder ||
            info.owner != ::getuid() || (info.mode & 077) != 0) {
            continue;
        }
        std::unique_ptr<FileLock> lock;
        if (!fs_.lock(folder, &lock).ok()) {
            continue;  // its program is still running
        }
        // The lock stays held in deadLocks_, so another starting program cannot lock this folder
        // and treats it as running. A dead folder that yields no Leftover still stays here and is
        // discarded later by discardLeftoversExcept.
        deadLocks_.emplace_back(folder, std::move(lock));
        for (const std::string& entry : fs_.list(folder)) {
            const ListKind* kind = kindOfPrefix(entry);
            if (kind == nullptr || !endsWith(entry, kNoteExt)) {
                continue;
            }
            std::string bytes;
            // Notes are read up to kMaxNoteBytes (64 KiB); a note that cannot be read is skipped.
            if (!readWholeFile(fs_, folder + "/" + entry, &bytes, kMaxNoteBytes).ok()) {
                continue;
            }
            Leftover left;
            left.folder = folder;
            left.pid = pid;
            left.kind = kind;
            left.note = WorkingCopyNote::decode(bytes);
            // Dropping the four characters ".TMP" gives the stem, to which the kind's table and
            // index extensions are added.
            std::string stem = folder + "/" + entry.substr(0, entry.size() - 4);
            left.pair = {stem + kind->tableExt, stem + kind->indexExt};
            const std::string header = headerCopyPath(folder + "/" + entry);
            if (fs_.exists(header)) {
                left.header = header;
            }
            if (!fs_.exists(left.pair.table) && left.header.empty()) {
                continue;  // no entry was ever added: nothing to give back
            }
            // A save it left committed is finished first: what it saved is not unsaved work.
            for (const std::string* doc : {&left.note.document, &left.note.saving}) {
                if (!doc->empty()) {
                    AtomicFileSet::finishInterrupted(fs_, *doc);
                }
            }
            const std::string& doc = left.note.document;
            // The comparison runs after finishInterrupted, so it sees the finished document. A
            // copy never saved counts as changed. A file sameContents cannot read also counts as
            // changed, since it then returns false.
            left.changed =
                doc.empty() ||
                (fs_.exists(left.pair.table) &&
                 !sameContents(fs_, left.pair.table, documentPair(fs_, doc, *kind).table)) ||
                (!left.header.empty() && !sameContents(fs_, left.header, doc));
            found.push_back(std::move(left));
        }
    }
    return found;
}

void WorkingFolder::discardLeftovers(const std::string& folder) {
    // Reads every ".TMP" note, not only those of a known kind, so the "SAVE" notes from noteSaving
    // also have their targets finished and their folders cleaned.
    long pid = pidOfFolder(nameOf(folder));
    std::set<std::string> documentDirs;
    for (const std::string& entry : fs_.list(folder)) {
        if (endsWith(entry, kNoteExt)) {
            std::string bytes;
            if (readWholeFile(fs_, folder + "/" + entry, &bytes, kMaxNoteBytes).ok()) {
                WorkingCopyNote note = WorkingCopyNote::decode(bytes);
                for (const std::string* doc : {&note.document, &note.saving}) {
                    if (!doc->empty()) {
                        AtomicFileSet::finishInterrupted(fs_, *doc);
                        documentDirs.insert(dirOf(*doc));
                    }
                }
            }
        }
    }
    for (const std::string& dir : documentDirs) {
        for (const std::string& name : fs_.list(dir)) {
            // Only the temporary files that isTempOf ties to the dead program's pid are removed
            // from each document folder.
            if (AtomicFileSet::isTempOf(name, pid)) {
                fs_.remove(dir + "/" + name);
            }
        }
    }
    for (const std::string& entry : fs_.list(folder)) {
        fs_.remove(folder + "/" + entry);
    }
    // The folder's lock, when one is held, is released before the folder is removed; a folder not
    // in deadLocks_ is removed all the same.
    for (auto it = deadLocks_.begin(); it != deadLocks_.end(); ++it) {
        if (it->first == folder) {
            deadLocks_.erase(it);
            break;
        }
    }
    fs_.removeFolder(folder);
}

void WorkingFolder::discardLeftoversExcept(const std::vector<std::string>& keep) {
    std::vector<std::string> dead;
    // The names are copied first because discardLeftovers erases entries from deadLocks_, which
    // would break a loop over deadLocks_ itself.
    for (const auto& [folder, lock] : deadLocks_) {
        dead.push_back(folder);
    }
    for (const std::string& folder : dead) {
        if (std::find(keep.begin(), keep.end(), folder) == keep.end()) {
            discardLeftovers(folder);
        }
    }
    // The only locks still here belong to the kept folders; clearing gives them up.
    deadLocks_.clear();
}

}  // namespace ledgerly
