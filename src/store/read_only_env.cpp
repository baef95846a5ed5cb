/*
 * Each call that takes a path first asks guards(): an unguarded path goes straight to the inner
 * Env, and a guarded one is narrowed to reading or refused.
 */
#include "store/read_only_env.h"

#include <fcntl.h>

#include <cerrno>

namespace ledgerly {

bool ReadOnlyEnv::guards(const std::string& path) const {
    for (const std::string& file : guarded_) {
        // The file itself, and the temporaries the engine names after it (".pack", ".new").
        if (!file.empty() && path.compare(0, file.size(), file) == 0) {
            return true;
        }
    }
    return false;
}

int ReadOnlyEnv::open(const std::string& path, int flags, mode_t mode) {
    if (!guards(path)) {
        return inner_->open(path, flags, mode);
    }
    if ((flags & (O_CREAT | O_TRUNC)) != 0) {
        errno = EROFS;
        return -1;
    }
    // Clears the access-mode bits and sets O_RDONLY, so an O_RDWR open still succeeds but cannot
    // write.
    return inner_->open(path, (flags & ~O_ACCMODE) | O_RDONLY, mode);
}

bool ReadOnlyEnv::rename(const std::string& from, const std::string& to) {
    if (guards(from) || guards(to)) {
        errno = EROFS;
        return false;
    }
    return inner_->rename(from, to);
}

bool ReadOnlyEnv::remove(const std::string& path) {
    if (guards(path)) {
        errno = EROFS;
        return false;
    }
    return inner_->remove(path);
}

}  // namespace ledgerly
