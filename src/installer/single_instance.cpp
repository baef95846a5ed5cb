/*
 * Keeps one installer running per user. lockPath picks a file in a private runtime folder, or else
 * in a state folder under home. acquire makes sure that folder is private, opens the file without
 * following links, checks that it is a regular file of the effective user and takes a non-blocking
 * exclusive flock. The descriptor is kept until destruction.
 */
#include "installer/single_instance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "installer/paths.h"

namespace ledgerly::setup {

namespace {

// A folder (not a link) of this user that no one else may write.
bool privateFolder(const std::string& path) {
    // lstat makes a link to a folder fail the test. The 022 mask rejects group and other write
    // bits, so mode 0755 passes and 0775 fails.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

// An unset or relative value gives an empty string, which callers treat as absent.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteEnv("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            home = pw->pw_dir;
        }
    }
    return home;
}

}  // namespace

SingleInstance::~SingleInstance() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string SingleInstance::lockPath() {
    const std::string runtime = absoluteEnv("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is private to the user; otherwise the state folder
    // is used.
    if (!runtime.empty() && privateFolder(runtime)) {
        return joinPath(runtime, "ledginst.lock");
    }
    // Never a shared temporary folder, where another user could make the file first.
    std::string state = absoluteEnv("XDG_STATE_HOME");
    if (state.empty()) {
        const std::string home = homeFolder();
        if (home.empty()) {
            return {};
        }
        state = joinPath(home, ".local/state");
    }
    return joinPath(joinPath(state, "ledginst"), "ledginst.lock");
}

bool SingleInstance::acquire() {
    // A second call while the lock is held succeeds without opening the file again.
    if (fd_ >= 0) {
        return true;
    }
    error_.clear();
    const std::string path = lockPath();
    if (path.empty()) {
        error_ = "no home folder is known for the lock file";
        return false;
    }
    // The folder is everything before the last '/', which every path lockPath returns has.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!privateFolder(folder)) {
        // The results of creating and chmod are ignored, and the second privateFolder check
        // decides. chmod also makes an existing folder owned by the user private.
        createDirectories(folder);
        ::chmod(folder.c_str(), 0700);
        if (!privateFolder(folder)) {
            error_ = folder + " is not a private folder of the user";
            return false;
        }
    }
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        error_ = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        error_ = path + " is not a file of the user";
        return false;
    }
    // A lock held elsewhere gives false with error_ empty, which WinMain takes as another
    // installer running.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace ledgerly::setup
