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
std::string copyOne(const std::string& source, const std::string& destination) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    const std::string folder = std::filesystem::path(destination).parent_path().string();
    if (!createDirectories(folder)) {
        return "the folder cannot be made";
    }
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
        if (n < 0 || !writeAll(out.get(), buffer, static_cast<std::size_t>(n))) {
            failure = std::strerror(errno);
            break;
        }
        if (n == 0) {
            break;
        }
    }
    if (failure.empty() && ::fchmod(out.get(), st.st_mode & 07777) != 0) {
        failure = std::strerror(errno);
    }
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

void CopyList::add(std::string source, std::string destination) {
    entries_.push_back({std::move(source), std::move(destination)});
}

bool CopyList::copyAll(std::string* error) {
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (const Entry& e : entries) {
        const std::string failure = copyOne(e.source, e.destination);
        if (!failure.empty()) {
            *error = e.source + " to " + e.destination + ": " + failure;
            return false;
        }
    }
    return true;
}

}  // namespace ledgerly::setup
