/*
 * Implements the standard Env over POSIX and Linux calls. Each method wraps one system call or a
 * loop of them, and reports failure as false or -1 with errno set. Interrupted calls are retried
 * on EINTR. Opens reject anything but regular files and folders, and whole-buffer transfers loop
 * over short counts. copyRange falls back to readAt and writeAt when the kernel copy stops.
 * standard() hands the whole process one shared instance.
 */
#include "engine/env.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace ledgerly::engine {

Env* Env::standard() {
    // A function-local static is built once, even with concurrent first callers, and lives until
    // the process exits.
    static Env env;
    return &env;
}

std::string errorText(int err) {
    if (err == kNotRegularFile) {
        return "it is not a regular file";
    }
    return std::strerror(err);
}

int Env::open(const std::string& path, int flags, mode_t mode) {
    const bool folder = (flags & O_DIRECTORY) != 0;
    // Non-blocking, so a FIFO without a writer cannot hold the open; on a regular file the
    // flag changes nothing.
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started by exec. Folders are opened
        // without O_NONBLOCK.
        fd = ::open(path.c_str(), flags | O_CLOEXEC | (folder ? 0 : O_NONBLOCK), mode);
    } while (fd < 0 && errno == EINTR);
    // O_DIRECTORY already makes the kernel refuse a non-folder, so a folder needs no type check.
    if (fd < 0 || folder) {
        return fd;
    }
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        err = kNotRegularFile;
    }
    // close may change errno, so the reason is held in err and restored after it.
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int Env::close(int fd) {
    return ::close(fd);
}

void Env::release(int fd) {
    try {
        // When no thread can be started, std::thread throws system_error and the descriptor is
        // closed on the caller's thread instead.
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

bool Env::readAt(int fd, void* buf, size_t len, off_t offset) {
    auto* p = static_cast<char*>(buf);
    while (len > 0) {
        ssize_t n = ::pread(fd, p, len, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A zero read means the file ended before len bytes arrived. errno 0 tells this apart
            // from a real error.
            if (n == 0) {
                errno = 0;
            }
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

ssize_t Env::readUpTo(int fd, void* buf, size_t len, off_t offset) {
    size_t done = 0;
    auto* p = static_cast<char*>(buf);
    while (done < len) {
        ssize_t n = ::pread(fd, p + done, len - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        // The end of the file stops the loop with what was gathered: 100 bytes asked for at offset
        // 950 of a 1000-byte file give 50.
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool Env::writeAt(int fd, const void* buf, size_t len, off_t offset) {
    const auto* p = static_cast<const char*>(buf);
    while (len > 0) {
        ssize_t n = ::pwrite(fd, p, len, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A pwrite that moves nothing for a non-zero length is reported as a full disk, so
            // errno is never left stale.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool Env::copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t len) {
    while (len > 0) {
        // copy_file_range advances both offsets itself, so the loop only has to reduce len.
        ssize_t n = ::copy_file_range(from, &fromOffset, to, &toOffset, len, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // An error or a zero count, including the end of the source, falls back to buffered
        // copying from the offsets reached so far. If the source really ends, readAt then fails
        // and so does the copy.
        if (n <= 0) {
            // Fall back to plain reads and writes (other file systems, or an old kernel).
            char buf[1 << 16];
            while (len > 0) {
                size_t chunk = len < sizeof buf ? len : sizeof buf;
                if (!readAt(from, buf, chunk, fromOffset) || !writeAt(to, buf, chunk, toOffset)) {
                    return false;
                }
                len -= chunk;
                fromOffset += static_cast<off_t>(chunk);
                toOffset += static_cast<off_t>(chunk);
            }
            return true;
        }
        len -= static_cast<size_t>(n);
    }
    return true;
}

bool Env::clone(int from, int to) {
    return ::ioctl(to, FICLONE, from) == 0;
}

bool Env::truncate(int fd, off_t size) {
    return ::ftruncate(fd, size) == 0;
}

bool Env::sync(int fd) {
    return ::fdatasync(fd) == 0;
}

void Env::startWriteback(int fd, off_t offset, off_t len) {
    ::sync_file_range(fd, offset, len, SYNC_FILE_RANGE_WRITE);
}

bool Env::fileSize(int fd, off_t* size) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    *size = st.st_size;
    return true;
}

bool Env::stat(int fd, off_t* size, dev_t* dev, ino_t* ino) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    *size = st.st_size;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}

bool Env::identity(int fd, FileIdentity* out) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    out->dev = st.st_dev;
    out->ino = st.st_ino;
    out->size = st.st_size;
    // Seconds are widened to 64 bits before the multiply so the product cannot overflow: 2 s and 5
    // ns give 2000000005.
    out->mtimeNs = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    out->ctimeNs = int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
    return true;
}

bool Env::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Env::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool Env::exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

bool Env::statPath(const std::string& path, struct stat* st, bool followLinks) {
    return (followLinks ? ::stat(path.c_str(), st) : ::lstat(path.c_str(), st)) == 0;
}

bool Env::setPermissions(int fd, mode_t mode, gid_t group) {
    // The group is changed before the mode because a chown may clear set-user-ID and set-group-ID
    // bits, which the fchmod then sets as asked.
    if (group != static_cast<gid_t>(-1) && ::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
        return false;
    }
    return ::fchmod(fd, mode) == 0;
}

bool Env::lock(int fd, bool exclusive) {
    int r;
    do {
        // LOCK_NB turns a conflicting lock into an immediate failure instead of a wait.
        r = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

bool Env::unlock(int fd) {
    return ::flock(fd, LOCK_UN) == 0;
}

const char* Env::map(int fd, size_t len) {
    void* p = ::mmap(nullptr, len, PROT_READ, MAP_SHARED, fd, 0);
    // mmap signals failure with MAP_FAILED, not a null pointer, so it is translated here.
    return p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
}

void Env::unmap(const char* addr, size_t len) {
    ::munmap(const_cast<char*>(addr), len);
}

void Env::willRead(const char* addr, size_t len) {
#ifdef MADV_POPULATE_READ
    // madvise needs a page-aligned start, so addr is rounded down to 4096 bytes and the length
    // grows by what was cut: addr 0x10010 with len 0x20 covers 0x10000 for 0x30 bytes.
    const auto start = reinterpret_cast<uintptr_t>(addr) & ~uintptr_t{4095};
    const auto end = reinterpret_cast<uintptr_t>(addr) + len;
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
#else
    (void)addr;
    (void)len;
#endif
}

}  // namespace ledgerly::engine
