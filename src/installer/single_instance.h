#pragma once
// One running installer per user: an advisory lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder with the user id in the name). The lock goes
// with the process, so a crashed installer never blocks the next one.
#include <string>

namespace ledgerly::setup {

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other installer holds the lock (it is then held until destruction).
    bool acquire();
    static std::string lockPath();

private:
    int fd_ = -1;
};

}  // namespace ledgerly::setup
