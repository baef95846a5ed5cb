#pragma once
// The file interface of the document files: every read, write, rename and removal of a list
// document, its table pair and its working copy goes through a FileSystem, so tests can put a
// full disk or a failed write in the path. The real one passes through the engine's Env, so one
// door serves the tables and the document files alike.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/status.h"

namespace ledgerly {

// The status of the document files is the one status of the program (engine/status.h); the
// old name stays for the kinds.
using FileStatus = Status;

class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to size bytes; *got is 0 at the end of the file.
    virtual FileStatus read(char* buffer, std::size_t size, std::size_t* got) = 0;
    // The file's size when it was opened.
    virtual std::uint64_t size() const = 0;
};

class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual FileStatus write(const char* data, std::size_t size) = 0;
    // Flushes the written bytes to the disk.
    virtual FileStatus sync() = 0;
    // Gives the file these permission bits and this group ((gid_t)-1 keeps the group).
    virtual FileStatus setPermissions(mode_t mode, gid_t group) = 0;
    virtual FileStatus close() = 0;
};

// What a path names, as far as saving needs it: protection, and which file it is.
struct FileInfo {
    bool exists = false;
    mode_t mode = 0;  // permission bits only
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool writable = false;  // the program may write it and a write bit is set
    bool isLink = false;    // the path itself is a symbolic link (the rest describes its target)
    bool isFolder = false;

    // Same file, same size, same modification time.
    bool sameFileAs(const FileInfo& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modifiedNs == other.modifiedNs;
    }
};

// Permission bits and group a new file is given.
struct FilePermissions {
    mode_t mode = 0600;
    gid_t group = static_cast<gid_t>(-1);  // -1: the program's group
};

// An advisory lock on a file, held while the object lives.
class FileLock {
public:
    virtual ~FileLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileStatus openRead(const std::string& path, std::unique_ptr<InputFile>* file) = 0;
    // Creates a new file readable and writable by its owner only (0600). Fails when anything,
    // a symbolic link included, already has the name: nothing planted there is followed or
    // overwritten.
    virtual FileStatus create(const std::string& path, std::unique_ptr<OutputFile>* file) = 0;
    // Replaces to atomically when it exists (same directory).
    virtual FileStatus rename(const std::string& from, const std::string& to) = 0;
    virtual FileStatus remove(const std::string& path) = 0;
    // True when anything has the name, a dangling symbolic link included.
    virtual bool exists(const std::string& path) = 0;
    // Names (not paths) of the entries of a directory; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // Makes renames and creations in dir durable.
    virtual FileStatus syncDir(const std::string& dir) = 0;
    // Describes path (following links); info->exists false when there is nothing.
    virtual FileStatus info(const std::string& path, FileInfo* info) = 0;
    // Takes an exclusive advisory lock on an existing file without waiting; Code::Locked when
    // another descriptor holds one, in this program (another window) or in another.
    virtual FileStatus lock(const std::string& path, std::unique_ptr<FileLock>* lock) = 0;
    // Makes a new folder only the owner may use (0700) from a mkdtemp template ending in XXXXXX.
    virtual FileStatus makePrivateFolder(const std::string& templ, std::string* made) = 0;
    // Removes an empty folder.
    virtual FileStatus removeFolder(const std::string& path) = 0;
    // Makes the empty file `to` a copy-on-write clone of all of `from` where the file system
    // can; false when it cannot (then `to` is still empty).
    virtual bool clone(InputFile& from, OutputFile& to) {
        (void)from;
        (void)to;
        return false;
    }
    // Copies the next len bytes of from to the end of to, inside the kernel where it can.
    virtual FileStatus copyNext(InputFile& from, OutputFile& to, std::size_t len);
    // Gives an existing regular file (never through a link) the permission bits and group and
    // makes its bytes durable, so a file the program wrote by other means (a table) can be
    // renamed into place instead of copied. Code::IoError where this file system cannot do it.
    virtual FileStatus settle(const std::string& path, const FilePermissions& permissions);

    // The real file system, through the engine's standard Env.
    static FileSystem& posix();
};

namespace engine {
class Env;
}

// A FileSystem over an engine Env (listing a folder reads it directly).
class EnvFileSystem : public FileSystem {
public:
    explicit EnvFileSystem(engine::Env* env);
    FileStatus openRead(const std::string& path, std::unique_ptr<InputFile>* file) override;
    FileStatus create(const std::string& path, std::unique_ptr<OutputFile>* file) override;
    FileStatus rename(const std::string& from, const std::string& to) override;
    FileStatus remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> list(const std::string& dir) override;
    FileStatus syncDir(const std::string& dir) override;
    FileStatus info(const std::string& path, FileInfo* info) override;
    FileStatus lock(const std::string& path, std::unique_ptr<FileLock>* lock) override;
    FileStatus makePrivateFolder(const std::string& templ, std::string* made) override;
    FileStatus removeFolder(const std::string& path) override;
    bool clone(InputFile& from, OutputFile& to) override;
    FileStatus copyNext(InputFile& from, OutputFile& to, std::size_t len) override;
    FileStatus settle(const std::string& path, const FilePermissions& permissions) override;

private:
    engine::Env* env_;
};

// Reads a whole file; files larger than maxBytes give Code::TooLarge.
FileStatus readWholeFile(FileSystem& fs, const std::string& path, std::string* bytes,
                         std::size_t maxBytes);

// Directory part of a path ("." when there is none) and the name part.
std::string dirOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace ledgerly
