#pragma once
// Replaces a set of files so that a crash or a full disk never loses the saved copy: each new
// file is first written beside its target under a temporary name (".<name>.saving-<pid>-<n>",
// created new, never through a link) and flushed to disk; only when every file is written are
// they renamed over their targets and the folders synced. Until commit()
// nothing the user sees has changed; a failure before it removes the temporary files and leaves
// the old files.
//
// More than one file (a document's header, table and index) is replaced as one: before the
// first rename a commit record naming every temporary file and its target is written beside the
// first target (".<name>.commit", flushed, then renamed into place) and locked; it goes once the
// last rename is done. A program that dies between the two leaves the record, and the next one
// to open the document finishes the renames it lists (finishInterrupted), so a kill at any
// instant leaves all the old files or all the new ones. A record whose lock is held belongs to
// a commit still under way and is left alone.
//
// Each new file gets the permission bits and group of the file it replaces; a target that does
// not exist yet gets those set with setNewFilePermissions (by default 0666 less the umask, in
// the program's group). A target that exists but may not be written (read-only) fails the
// staging with a message naming it. Every message names the target, never a temporary file.
#include <memory>
#include <string>
#include <vector>

#include "store/file_system.h"

namespace ledgerly {

class AtomicFileSet {
public:
    explicit AtomicFileSet(FileSystem& fs);
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    void setNewFilePermissions(FilePermissions permissions) { newFiles_ = permissions; }

    // target will hold bytes.
    FileStatus stageBytes(const std::string& target, const std::string& bytes);
    // target will hold a copy of source (expanded when compressed). A missing source gives
    // Code::NotFound and stages nothing.
    FileStatus stageCopy(const std::string& target, const std::string& source);
    // target will hold the file source, a file of this program that nothing else uses: source
    // is renamed beside target and made durable there where the file system allows (same file
    // system), and copied as by stageCopy otherwise. After a move, source is gone whether the
    // set is committed or abandoned.
    FileStatus stageMove(const std::string& target, const std::string& source);
    // target will be removed at commit when it exists; a read-only target fails here.
    FileStatus stageRemoval(const std::string& target);

    // Locks the file staged for target, so the lock holds the new file from the instant it
    // takes target's name (a document's lock has no gap across a save).
    FileStatus lockStaged(const std::string& target, std::unique_ptr<FileLock>* lock);

    // Renames the staged files over their targets and removes the files staged for removal; the
    // first file staged (a document's header) is renamed last. With more than one file the
    // commit record makes them one change: a failure at the first rename leaves the old files;
    // a failure after it leaves the record, and the next open finishes the change.
    FileStatus commit();
    // Removes the temporary files; the targets stay as they were.
    void abandon();

    // The marker of temporary names, and the temporary-name prefix of files a program with this
    // process id writes into folder (for removing what a killed program left).
    static constexpr const char* kTempMarker = ".saving-";
    static bool isTempOf(const std::string& name, long pid);

    // The commit record of a change whose first target is firstTarget.
    static std::string recordPathFor(const std::string& firstTarget);
    // Finishes a change a program that died left half done beside firstTarget: the renames its
    // record lists that are still to do, then the removals; the record goes last. Nothing to do
    // gives success; a record another program holds (its commit is under way) gives
    // Code::Locked and changes nothing.
    static FileStatus finishInterrupted(FileSystem& fs, const std::string& firstTarget);

private:
    // The permissions for target's new file, or an error when target is read-only.
    FileStatus permissionsFor(const std::string& target, FilePermissions* permissions);
    // A source that exists, and the permissions its copy or move at target takes.
    FileStatus prepareStage(const std::string& target, const std::string& source,
                            FilePermissions* permissions);
    std::string tempNameFor(const std::string& target);
    // The renames and removals after the first staged file's; Code::Cancelled from the first
    // rename means nothing was renamed.
    FileStatus renameAll();
    FileStatus commitWithRecord();

    struct Staged {
        std::string temp;
        std::string target;
    };
    FileSystem& fs_;
    FilePermissions newFiles_;
    std::vector<Staged> staged_;
    std::vector<std::string> removals_;
};

// 0666 less the process's umask: the mode a program's new file gets.
mode_t defaultFileMode();

}  // namespace ledgerly
