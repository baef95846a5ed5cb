/*
 * Implements the path rules and file helpers the toolkit builds on. validDirPath and
 * destinationUsable vet directory arguments, and joinPath and createDirectories build targets.
 * writeFileReplacing writes a file to a temporary beside its target and renames it into place.
 * openRegularFile and readRegularFile open disk files one folder at a time with O_NOFOLLOW and
 * O_NONBLOCK, so no symbolic link below the root is crossed and no FIFO or device blocks the open.
 * installedMode maps a disk file's mode to 0755 or 0644.
 */
#include "installer/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ledgerly::setup {

namespace {

// Invalid sequences are replaced during the QString round trip, so the bytes come back different.
bool isValidUtf8(std::string_view s) {
    const QByteArray bytes(s.data(), static_cast<qsizetype>(s.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Creating entries in a folder needs both write and search permission on it.
bool writableDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

// kMaxPath counts bytes, not characters. nameLength restarts at each "/", so runs of slashes count
// as no name.
bool validDirPath(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.size() > kMaxPath || !isValidUtf8(path)) {
        return false;
    }
    std::size_t nameLength = 0;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
        nameLength = (c == '/') ? 0 : nameLength + 1;
        if (nameLength > 255) {
            return false;
        }
    }
    return true;
}

// Example: for /opt/ledgerly/new where only /opt exists, stat fails with ENOENT twice, then
// succeeds on /opt, and the answer is whether /opt is a writable folder. An existing non-folder
// ends the walk with false.
bool destinationUsable(const std::string& path) {
    if (!validDirPath(path)) {
        return false;
    }
    // lexically_normal resolves ".." on the text alone, so "/a/../b" is checked as "/b".
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    if (!p.has_filename()) {
        p = p.parent_path();  // "/a/b/" names the directory "/a/b"
    }
    for (;;) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            return writableDirectory(p.string());
        }
        if (errno != ENOENT || p == p.root_path()) {
            return false;  // a file in the way, a loop or no permission to look
        }
        p = p.parent_path();
    }
}

// Also true when the folder already existed. Errors from creation are ignored; only the final
// is_directory check decides.
bool createDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

// Examples: ("/opt", "x") and ("/opt/", "x") both give "/opt/x"; a leading "/" in file is kept, so
// ("/opt", "/x") gives "/opt//x".
std::string joinPath(std::string_view dir, std::string_view file) {
    if (dir.empty()) {
        return std::string(file);
    }
    if (file.empty()) {
        return std::string(dir);
    }
    std::string out(dir);
    if (out.back() != '/') {
        out += '/';
    }
    out += file;
    return out;
}

bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns 0 is treated as failure, so a descriptor that accepts nothing
        // cannot make the loop spin forever.
        if (w <= 0) {
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool writeFileReplacing(const std::string& path, const std::string& bytes) {
    if (!createDirectories(std::filesystem::path(path).parent_path().string())) {
        return false;
    }
    // The temporary lies in the target's own folder, so rename stays within one file system and
    // swaps the whole file in one step; a link at path is replaced, not written through.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // mkostemp creates the file with mode 0600; fchmod sets 0644 whatever the umask is.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size());
    // close always runs, and its result counts, because a write error can surface only at close.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary is removed and the old target is left untouched.
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace ledgerly::setup

namespace ledgerly::setup {

namespace {

// O_NOFOLLOW reports a link as the last name with ELOOP, which is why that code reads as a link.
std::string openFailure(int err) {
    return err == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(err));
}

// Opens the last name in the folder dirFd without following or waiting; checks it is regular.
int openLast(int dirFd, const std::string& name, std::string* error) {
    // O_NONBLOCK stops an open of a FIFO from waiting for a writer, and O_NOCTTY stops a terminal
    // from becoming the controlling terminal. The type is then checked with fstat on the
    // descriptor itself, so it is the very file that was opened.
    const int fd =
        ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = openFailure(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The root itself is opened normally, so links within root are followed; each name below it is
// opened with openat relative to the previous folder. Example "bin/tool": open root, open "bin" as
// a folder, then openLast "tool". An empty root means the current directory.
int openRegularFile(const std::string& root, std::string_view relative, std::string* error) {
    int dir = ::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    for (;;) {
        const std::size_t slash = relative.find('/');
        const std::string name(relative.substr(0, slash));
        if (slash == std::string_view::npos) {
            const int fd = openLast(dir, name, error);
            ::close(dir);
            return fd;
        }
        const int next =
            ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // O_NOFOLLOW with O_DIRECTORY can fail on a link with more than one errno, so fstatat
        // checks whether the name is a link to report it plainly.
        if (next < 0) {
            // A link to a folder is refused like a link to a file.
            const int err = errno;
            struct stat st {};
            const bool link =
                ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            *error = link ? std::string("it is a symbolic link") : openFailure(err);
            ::close(dir);
            return -1;
        }
        ::close(dir);
        // The parent's descriptor is closed before it is replaced, so only one folder is held open
        // at a time.
        dir = next;
        relative.remove_prefix(slash + 1);
    }
}

// A name without "/" is opened below "."; otherwise the whole path goes to openLast, so only its
// last name is kept from being followed.
int openRegularFile(const std::string& path, std::string* error) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return openRegularFile(std::string("."), path, error);
    }
    return openLast(AT_FDCWD, path, error);
}

// Reads in 64 KiB chunks and checks the size before appending, so bytes never exceeds maxBytes; a
// file of exactly maxBytes passes. After a failure bytes may hold part of the file.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                     std::string* error) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) {
        return false;
    }
    bytes->clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *error = std::strerror(errno);
            break;
        }
        if (n == 0) {
            ::close(fd);
            return true;
        }
        if (bytes->size() + static_cast<std::size_t>(n) > maxBytes) {
            *error = "the file is too large";
            break;
        }
        bytes->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return false;
}

// Examples: 0700 → 0755, 04711 → 0755, 0664 → 0644.
mode_t installedMode(mode_t diskMode) {
    return (diskMode & 0111) != 0 ? 0755 : 0644;
}

}  // namespace ledgerly::setup
