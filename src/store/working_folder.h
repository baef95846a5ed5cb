#pragma once
// The private folder of this program's working copies: one per running program, mode 0700,
// made with mkdtemp as "ledgerly-<pid>-XXXXXX" under $XDG_RUNTIME_DIR (or the temporary folder
// when that is not set or cannot be used), and removed when the program ends. Every file in it is
// made by FileSystem::create (0600, never through a link), so nothing in it can be planted, read or
// shared by another user or program. The program holds a lock on the folder while it runs; a folder
// of ours whose lock can be taken was left by a program that died.
//
// Beside each working copy lies its note "<prefix><4 hex digits>.TMP" (the reservation of the
// name): which document the copy belongs to, its title, and the document being saved while a
// save is under way; and from the first save on "<prefix><4 hex digits>.HDR", the document file
// that save wrote. A program that dies leaves the folder and its notes behind; the next
// start reads them to offer the unsaved changes back and to remove the temporary files of the
// interrupted save.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/file_system.h"
#include "store/list_kind.h"

namespace ledgerly {

struct WorkingCopyNote {
    std::string document;  // the document's path; empty while it has never been saved
    std::string title;     // the title the user saw
    std::string saving;    // the document being saved; empty between saves

    std::string encode() const;
    static WorkingCopyNote decode(const std::string& bytes);
};

class WorkingFolder {
public:
    // The folder of this program.
    static WorkingFolder& current();

    explicit WorkingFolder(FileSystem& fs = FileSystem::posix());
    // Removes the folder with what is left in it.
    ~WorkingFolder();

    // The folder, made (and locked) on first use.
    FileStatus path(std::string* path);
    // Removes the folder and everything in it (at program end); the next use makes a new one.
    void remove();

    // Replaces the note at notePath.
    FileStatus writeNote(const std::string& notePath, const WorkingCopyNote& note);
    // Replaces the file at path, one of this folder, with bytes (written whole under a second
    // name, then renamed).
    FileStatus replaceFile(const std::string& path, const std::string& bytes);

    // A note naming a file being written outside any document (an export, an imported
    // document), held while the object lives: a start after a crash removes what the write
    // left beside that file. Holds nothing when the folder cannot be made.
    class SavingNote {
    public:
        SavingNote() = default;
        SavingNote(FileSystem& fs, std::string path) : fs_(&fs), path_(std::move(path)) {}
        SavingNote(SavingNote&& other) noexcept
            : fs_(other.fs_), path_(std::exchange(other.path_, {})) {}
        SavingNote& operator=(SavingNote&&) = delete;
        ~SavingNote();

    private:
        FileSystem* fs_ = nullptr;
        std::string path_;
    };
    SavingNote noteSaving(const std::string& target);

    // A working copy left by a program that died.
    struct Leftover {
        std::string folder;
        long pid = 0;
        const ListKind* kind = nullptr;
        WorkingCopyNote note;
        TablePair pair;      // its table and index (either may be missing)
        std::string header;  // the document file of its last save, when it has one
        // The table or the header of the last save differs from the document's, or it was
        // never saved.
        bool changed = false;
    };
    // The folders of dead programs beside this program's folder, and their working copies.
    // Takes the lock of every dead folder found; release them with discardLeftovers or
    // releaseLeftovers.
    std::vector<Leftover> findLeftovers();
    // Removes a dead program's folder with everything in it, and the temporary files of its
    // interrupted saves beside the documents its notes name (a save it left committed but not
    // finished is finished first).
    void discardLeftovers(const std::string& folder);
    // Discards every dead folder findLeftovers found except those in keep, and gives up the
    // locks on the ones kept.
    void discardLeftoversExcept(const std::vector<std::string>& keep);

    // Where the folders of working copies are made: $XDG_RUNTIME_DIR when set, else $TMPDIR or
    // /tmp.
    static std::string baseDirectory();

private:
    FileSystem& fs_;
    std::string path_;
    std::unique_ptr<FileLock> lock_;
    std::vector<std::pair<std::string, std::unique_ptr<FileLock>>> deadLocks_;
    unsigned savingNotes_ = 0;
};

}  // namespace ledgerly
