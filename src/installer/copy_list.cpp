/*
 * Copies queued files into place. add records a source root, a relative path and a destination,
 * and copyAll drains the queue and copies the entries in order, stopping at the first failure.
 * Each copy is written to a temporary file beside its destination, given a mode from
 * installedMode, synced, then renamed over the destination. A failed copy unlinks its temporary
 * file and leaves the destination as it was.
 */
#include "installer/copy_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "installer/paths.h"

namespace ledgerly::setup {

namespace {

// Owns a descriptor and closes it on destruction unless release has handed it back.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Returns an empty text on success, else what went wrong.
std::string copyOne(const std::string& root, const std::string& relative,
                    const std::string& destination) {
    std::string refused;
    Fd in(openRegularFile(root, relative, &refused));
    if (in.get() < 0) {
        return refused;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        return std::strerror(errno);
    }
    // The descriptor was opened without waiting; reads of a regular file never wait anyway.
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
    const std::string folder = std::filesystem::path(destination).parent_path().string();
    if (!createDirectories(folder)) {
        return "the folder cannot be made";
    }
    // mkostemp replaces the six X's in temp itself with a unique suffix, which is why temp is a
    // mutable copy.
    std::string temp = destination + ".XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) {
        return std::strerror(errno);
    }
    char buffer[1 << 16];
    std::string failure;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read error other than EINTR, or a failed write, stops the copy with errno's text.
        if (n < 0 || !writeAll(out.get(), buffer, static_cast<std::size_t>(n))) {
            failure = std::strerror(errno);
            break;
        }
        if (n == 0) {
            break;
        }
    }
    if (failure.empty() &&
        (::fchmod(out.get(), installedMode(st.st_mode)) != 0 || ::fsync(out.get()) != 0)) {
        failure = std::strerror(errno);
    }
    // The descriptor is released first so Fd cannot close it again; a close error counts only when
    // nothing failed before.
    if (::close(out.release()) != 0 && failure.empty()) {
        failure = std::strerror(errno);
    }
    if (failure.empty() && ::rename(temp.c_str(), destination.c_str()) != 0) {
        failure = std::strerror(errno);
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
    }
    return failure;
}

}  // namespace

void CopyList::add(std::string sourceRoot, std::string relative, std::string destination) {
    entries_.push_back({std::move(sourceRoot), std::move(relative), std::move(destination)});
}

bool CopyList::copyAll(std::string* error) {
    std::vector<Entry> entries;
    // Swapping empties the queue before copying, so a failed copyAll drops the entries it did not
    // reach.
    entries.swap(entries_);
    for (const Entry& e : entries) {
        const std::string failure = copyOne(e.sourceRoot, e.relative, e.destination);
        if (!failure.empty()) {
            *error = joinPath(e.sourceRoot, e.relative) + " to " + e.destination + ": " + failure;
            return false;
        }
    }
    return true;
}

}  // namespace ledgerly::setup
