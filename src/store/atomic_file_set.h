#pragma once
// Replaces a set of files so that a crash or a full disk never loses the saved copy: each new
// file is first written beside its target under a temporary name (".<name>.saving-<pid>-<n>",
// created new, never through a link) and flushed to disk; only when every file is written are
// they renamed over their targets and the folders synced. Until commit()
// nothing the user sees has changed; a failure before it removes the temporary files and leaves
// the old files.
//
// Each new file gets the permission bits and group of the file it replaces; a target that does
// not exist yet gets those set with setNewFilePermissions (by default 0666 less the umask, in
// the program's group). A target that exists but may not be written (read-only) fails the
// staging with a message naming it. Every message names the target, never a temporary file.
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

    // Renames the staged files after the first over their targets in the order staged and
    // removes the files staged for removal; the first file staged (a document's header) is
    // renamed last, once the folders of all the rest are synced. A failed rename leaves the
    // files renamed before it in place.
    FileStatus commit();
    // Removes the temporary files; the targets stay as they were.
    void abandon();

    // The marker of temporary names, and the temporary-name prefix of files a program with this
    // process id writes into folder (for removing what a killed program left).
    static constexpr const char* kTempMarker = ".saving-";
    static bool isTempOf(const std::string& name, long pid);

private:
    // The permissions for target's new file, or an error when target is read-only.
    FileStatus permissionsFor(const std::string& target, FilePermissions* permissions);
    // A source that exists, and the permissions its copy or move at target takes.
    FileStatus prepareStage(const std::string& target, const std::string& source,
                            FilePermissions* permissions);
    std::string tempNameFor(const std::string& target);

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
