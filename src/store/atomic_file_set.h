#pragma once
// Replaces a set of files so that a crash or a full disk never loses the saved copy: each new
// file is first written beside its target under a temporary name and flushed to disk; only when
// every file is written are they renamed over their targets. Until commit() nothing the user
// sees has changed; a failure before it removes the temporary files and leaves the old files.
#include <string>
#include <vector>

#include "store/file_system.h"

namespace ledgerly {

class AtomicFileSet {
public:
    explicit AtomicFileSet(FileSystem& fs) : fs_(fs) {}
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // target will hold bytes.
    FileStatus stageBytes(const std::string& target, const std::string& bytes);
    // target will hold a copy of source (expanded when compressed). A missing source gives
    // Code::NotFound and stages nothing.
    FileStatus stageCopy(const std::string& target, const std::string& source);
    // target will be removed at commit when it exists.
    void stageRemoval(const std::string& target);

    // Renames the staged files over their targets in the order staged, then removes the files
    // staged for removal.
    FileStatus commit();
    // Removes the temporary files; the targets stay as they were.
    void abandon();

private:
    std::string tempNameFor(const std::string& target);

    struct Staged {
        std::string temp;
        std::string target;
    };
    FileSystem& fs_;
    std::vector<Staged> staged_;
    std::vector<std::string> removals_;
};

}  // namespace ledgerly
