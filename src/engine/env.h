#pragma once
// The one door through which the engine touches files. The default instance calls POSIX
// directly; tests derive from it to make a write fail or the disk run full.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/status.h"

namespace ledgerly::engine {

// errno of an open refused because the path names a FIFO, a device or a socket.
constexpr int kNotRegularFile = ENODEV;
// strerror for errno, with kNotRegularFile told as such.
std::string errorText(int err);

// Which file a descriptor names and the state it is in: any write changes the size or one of
// the times (to the precision of the file system's clock).
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;  // modification time, nanoseconds since 1970
    int64_t ctimeNs = 0;  // status change time, which no program can set back

    bool operator==(const FileIdentity&) const = default;
};

class Env {
public:
    virtual ~Env() = default;

    // The process-wide POSIX environment.
    static Env* standard();

    // Returns a descriptor or -1 with errno set. `flags` are open(2) flags. Only regular files
    // are opened (folders too with O_DIRECTORY): the open never waits on a FIFO or a device,
    // and one of them gives errno kNotRegularFile, a folder EISDIR.
    virtual int open(const std::string& path, int flags, mode_t mode = 0644);
    virtual int close(int fd);
    // Closes a descriptor whose file nobody needs any more (a table replaced by its packed
    // copy). Closing the last descriptor of a replaced file frees its blocks, which on a file
    // system that discards freed blocks can take as long as writing them; the standard
    // environment therefore closes it on a short-lived thread of its own.
    virtual void release(int fd);
    // Whole-buffer transfers: they loop over short counts and return false (errno set) on failure
    // or, for reads, when the file ends first (errno 0).
    virtual bool readAt(int fd, void* buf, size_t len, off_t offset);
    // Up to len bytes; returns how many were read (fewer at the end of the file), -1 on error.
    virtual ssize_t readUpTo(int fd, void* buf, size_t len, off_t offset);
    virtual bool writeAt(int fd, const void* buf, size_t len, off_t offset);
    // Copies len bytes between descriptors inside the kernel where it can.
    virtual bool copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t len);
    // Makes the empty file `to` a copy-on-write clone of all of `from` (FICLONE); false where
    // the file system cannot share blocks between files.
    virtual bool clone(int from, int to);
    virtual bool truncate(int fd, off_t size);
    virtual bool sync(int fd);
    // Starts writing a range to the disk without waiting, so a later sync has less to do.
    virtual void startWriteback(int fd, off_t offset, off_t len);
    virtual bool fileSize(int fd, off_t* size);
    // Size, device and inode (which file a descriptor names) in one call.
    virtual bool stat(int fd, off_t* size, dev_t* dev, ino_t* ino);
    virtual bool identity(int fd, FileIdentity* out);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool remove(const std::string& path);
    virtual bool exists(const std::string& path);
    // stat(2) of a path; with followLinks false a symbolic link is described itself (lstat).
    virtual bool statPath(const std::string& path, struct stat* st, bool followLinks = true);
    // Gives a file its permission bits and group (group (gid_t)-1 keeps it); false with errno.
    virtual bool setPermissions(int fd, mode_t mode, gid_t group);
    // Advisory whole-file lock (flock). `exclusive` false takes a shared lock. Never blocks:
    // returns false with errno EWOULDBLOCK when another descriptor holds a conflicting lock.
    virtual bool lock(int fd, bool exclusive);
    virtual bool unlock(int fd);
    // Read-only shared mapping of the first len bytes; nullptr on failure.
    virtual const char* map(int fd, size_t len);
    virtual void unmap(const char* addr, size_t len);
    // Maps the pages of a range of a mapping in one step ahead of reading all of it: touching
    // them one by one costs a fault each, which on a virtual machine costs more than the read.
    // Only a hint; nothing happens where the system cannot do it.
    virtual void willRead(const char* addr, size_t len);
};

}  // namespace ledgerly::engine
