#pragma once
// One running installer per user: an advisory lock on a file only the user can create, in the
// user's runtime folder ($XDG_RUNTIME_DIR when it is a folder of the user's that nobody else
// may write) or else in a private folder under the user's home ($XDG_STATE_HOME/ledginst, by
// default ~/.local/state/ledginst, made mode 0700). The lock goes with the process, so a crashed
// installer never blocks the next one.
#include <string>

namespace ledgerly::setup {

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other installer holds the lock (it is then held until destruction). False
    // with error() empty when another installer of the user runs; false with error() saying
    // what is wrong when the lock file cannot be used (not a regular file of the user's).
    bool acquire();
    const std::string& error() const { return error_; }
    // The lock file; empty when no usable place is known (no home folder).
    static std::string lockPath();

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace ledgerly::setup
