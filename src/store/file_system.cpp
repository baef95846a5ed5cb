/*
 * Implements the FileSystem interface over engine::Env. EnvFileSystem opens, creates, renames,
 * removes, examines, lists and locks files, and hands out EnvInput, EnvOutput and EnvLock objects
 * that each own a descriptor and close it when destroyed. Input and output keep their own offsets
 * and read or write at them. This lets clone and copyNext pass descriptor-to-descriptor copies to
 * Env, after which skip moves both offsets past the copied bytes. Failures become FileStatus
 * values whose message joins the action, the path and the errno text. The base
 * FileSystem::copyNext is the buffered copy used whenever the Env path does not apply.
 */
#include "store/file_system.h"

#include "engine/env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace ledgerly {

FileStatus FileStatus::fromErrno(int err, const std::string& what, const std::string& path) {
    // ENOENT becomes NotFound and every other errno IoError. For example, "Cannot open /a/b: " is
    // followed by the error text.
    Code code = err == ENOENT ? Code::NotFound : Code::IoError;
    return error(code, what + " " + path + ": " + engine::errorText(err));
}

namespace {

// errno after a failed Env read: 0 means the file ended first.
FileStatus readError(const std::string& path) {
    // A zero errno is turned into EIO, so the result is always an error and never a success.
    int err = errno == 0 ? EIO : errno;
    return FileStatus::fromErrno(err, "Cannot read", path);
}

class EnvInput : public InputFile {
public:
    EnvInput(engine::Env* env, int fd, off_t size, std::string path)
        : env_(env), fd_(fd), size_(size), path_(std::move(path)) {}
    ~EnvInput() override { env_->close(fd_); }
    FileStatus read(char* buffer, std::size_t size, std::size_t* got) override {
        *got = 0;
        // Reads no further than the size found at opening. With size_ 100, pos_ 90 and a 64-byte
        // buffer, want is 10. At the end, want is 0 and success with got 0 marks end of file.
        auto want =
            static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(size), size_ - pos_));
        if (want == 0) {
            return FileStatus::success();
        }
        // errno is cleared so that a failed read which sets no errno is told apart by readError.
        errno = 0;
        if (!env_->readAt(fd_, buffer, want, pos_)) {
            return readError(path_);
        }
        // The offset moves only after a successful read.
        pos_ += static_cast<off_t>(want);
        *got = want;
        return FileStatus::success();
    }
    std::uint64_t size() const override { return static_cast<std::uint64_t>(size_); }
    int descriptor() const { return fd_; }
    off_t position() const { return pos_; }
    const std::string& path() const { return path_; }
    // Moves the offset past bytes that Env copied directly, so a later read continues after them.
    void skip(std::size_t len) { pos_ += static_cast<off_t>(len); }

private:
    engine::Env* env_;
    int fd_;
    off_t size_;
    off_t pos_ = 0;
    std::string path_;
};

class EnvOutput : public OutputFile {
public:
    EnvOutput(engine::Env* env, int fd, std::string path)
        : env_(env), fd_(fd), path_(std::move(path)) {}
    ~EnvOutput() override {
        // close() leaves fd_ at -1, so the destructor does not close the descriptor a second time.
        if (fd_ >= 0) {
            env_->close(fd_);
        }
    }
    FileStatus write(const char* data, std::size_t size) override {
        if (!env_->writeAt(fd_, data, size, pos_)) {
            return FileStatus::fromErrno(errno == 0 ? EIO : errno, "Cannot write", path_);
        }
        pos_ += static_cast<off_t>(size);
        return FileStatus::success();
    }
    FileStatus sync() override {
        if (!env_->sync(fd_)) {
            return FileStatus::fromErrno(errno == 0 ? EIO : errno, "Cannot write", path_);
        }
        return FileStatus::success();
    }
    FileStatus setPermissions(mode_t mode, gid_t group) override {
        if (!env_->setPermissions(fd_, mode, group)) {
            return FileStatus::fromErrno(errno, "Cannot write", path_);
        }
        return FileStatus::success();
    }
    FileStatus close() override {
        int fd = fd_;
        // fd_ is cleared before closing, so even a failed close is not repeated by the destructor.
        fd_ = -1;
        if (env_->close(fd) != 0) {
            return FileStatus::fromErrno(errno, "Cannot write", path_);
        }
        return FileStatus::success();
    }
    int descriptor() const { return fd_; }
    // True once anything was written or skipped; clone requires an output that is still empty.
    bool written() const { return pos_ != 0; }
    off_t position() const { return pos_; }
    const std::string& path() const { return path_; }
    void skip(std::size_t len) { pos_ += static_cast<off_t>(len); }

private:
    engine::Env* env_;
    int fd_;
    off_t pos_ = 0;
    std::string path_;
};

class EnvLock : public FileLock {
public:
    EnvLock(engine::Env* env, int fd) : env_(env), fd_(fd) {}
    // The lock object holds only the descriptor the lock was taken on, and destroying it closes
    // that descriptor.
    ~EnvLock() override { env_->close(fd_); }

private:
    engine::Env* env_;
    int fd_;
};

// Whether a process of another user holds a lock on the file (device, inode), as the kernel's
// table of locks tells; false when it cannot be told.
bool lockedByAnotherUser(dev_t device, ino_t inode) {
    // If the table cannot be opened, getline fails at once and the result is false. The id is
    // major and minor in hex, then the inode in decimal: device 8,2 with inode 1234 gives
    // "08:02:1234".
    std::ifstream locks("/proc/locks");
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", ::major(device), ::minor(device),
                  static_cast<unsigned long long>(inode));
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:02:1234 0 EOF"; waiters carry "->" after the number.
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        fields >> number >> kind;
        // Lines for waiters have "->" as their second field; they do not hold the lock, so they
        // are skipped.
        if (kind == "->") {
            continue;
        }
        fields >> mode >> access >> pid >> file;
        if (file != id) {
            continue;
        }
        struct stat holder {};
        // The holder's user is the owner of /proc/<pid>. A pid of "0" or a process that has ended
        // is skipped, and only a user other than the effective one counts.
        if (pid != "0" && ::stat(("/proc/" + pid).c_str(), &holder) == 0 &&
            holder.st_uid != ::geteuid()) {
            return true;
        }
    }
    return false;
}

}  // namespace

EnvFileSystem::EnvFileSystem(engine::Env* env) : env_(env) {}

FileStatus EnvFileSystem::openRead(const std::string& path, std::unique_ptr<InputFile>* file) {
    int fd = env_->open(path, O_RDONLY);
    if (fd < 0) {
        return FileStatus::fromErrno(errno, "Cannot open", path);
    }
    struct stat st {};
    // A directory can be opened read-only, so it is refused here. A failed fstat is not an error
    // at this step.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        env_->close(fd);
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot open " + path + ": it is a folder");
    }
    off_t size = 0;
    if (!env_->fileSize(fd, &size)) {
        FileStatus err = readError(path);
        env_->close(fd);
        return err;
    }
    *file = std::make_unique<EnvInput>(env_, fd, size, path);
    return FileStatus::success();
}

FileStatus EnvFileSystem::create(const std::string& path, std::unique_ptr<OutputFile>* file) {
    // O_EXCL fails when the path exists, and O_NOFOLLOW refuses a final symbolic link. Mode 0600
    // lets only the owner in until settle sets other permissions.
    int fd = env_->open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return FileStatus::fromErrno(errno, "Cannot create", path);
    }
    *file = std::make_unique<EnvOutput>(env_, fd, path);
    return FileStatus::success();
}

FileStatus EnvFileSystem::rename(const std::string& from, const std::string& to) {
    if (!env_->rename(from, to)) {
        return FileStatus::fromErrno(errno, "Cannot replace", to);
    }
    return FileStatus::success();
}

FileStatus EnvFileSystem::remove(const std::string& path) {
    if (!env_->remove(path)) {
        return FileStatus::fromErrno(errno, "Cannot delete", path);
    }
    return FileStatus::success();
}

bool EnvFileSystem::exists(const std::string& path) {
    struct stat st {};
    // The link itself is examined, so a link whose target is missing still counts as existing.
    return env_->statPath(path, &st, /*followLinks=*/false);
}

std::vector<std::string> EnvFileSystem::list(const std::string& dir) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives the same empty list as an empty folder; names come in
    // readdir order, unsorted.
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    ::closedir(d);
    return names;
}

FileStatus EnvFileSystem::syncDir(const std::string& dir) {
    int fd = env_->open(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return FileStatus::fromErrno(errno, "Cannot open", dir);
    }
    // Some file systems refuse to flush a folder; the renames are done all the same.
    env_->sync(fd);
    env_->close(fd);
    return FileStatus::success();
}

FileStatus EnvFileSystem::info(const std::string& path, FileInfo* info) {
    *info = FileInfo{};
    struct stat st {};
    // This first look does not follow links and only sets isLink. The second look follows them, so
    // for a link every other field describes its target.
    if (env_->statPath(path, &st, /*followLinks=*/false) && S_ISLNK(st.st_mode)) {
        info->isLink = true;
    }
    if (!env_->statPath(path, &st)) {
        // A missing file, or a missing folder on the way to it, is success with exists left false.
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileStatus::success();
        }
        return FileStatus::fromErrno(errno, "Cannot open", path);
    }
    info->exists = true;
    info->isFolder = S_ISDIR(st.st_mode);
    info->mode = st.st_mode & 07777;
    info->owner = st.st_uid;
    info->group = st.st_gid;
    info->device = st.st_dev;
    info->inode = st.st_ino;
    info->size = st.st_size;
    // tv_sec 2 and tv_nsec 5 give 2000000005.
    info->modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    // The superuser may write anything; a file nobody may write is read-only all the same.
    info->writable = (info->mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
    return FileStatus::success();
}

FileStatus EnvFileSystem::lock(const std::string& path, std::unique_ptr<FileLock>* lock) {
    // A file renamed over path after the open is not the file path names: the lock is taken
    // again on the new one, so a save that replaces a locked document never opens a gap.
    for (int attempt = 0;; ++attempt) {
        int fd = env_->open(path, O_RDONLY);
        if (fd < 0 && errno == EISDIR) {
            // A path that is a folder is opened again with O_DIRECTORY, so it can be locked as
            // well.
            fd = env_->open(path, O_RDONLY | O_DIRECTORY);  // a working folder, as a folder
        }
        if (fd < 0) {
            return FileStatus::fromErrno(errno, "Cannot open", path);
        }
        off_t size = 0;
        dev_t device = 0;
        ino_t inode = 0;
        // Without a device and inode the lock is kept without the rename check, and the message
        // cannot name another user.
        const bool known = env_->stat(fd, &size, &device, &inode);
        if (!env_->lock(fd, true)) {
            int err = errno;
            env_->close(fd);
            // EWOULDBLOCK means another holder has the lock, which is reported as Locked and not
            // as an I/O error.
            if (err == EWOULDBLOCK) {
                return FileStatus::error(
                    FileStatus::Code::Locked,
                    known && lockedByAnotherUser(device, inode)
                        ? nameOf(path) + " is locked by another user."
                        : nameOf(path) + " is open in another Ledgerly window.");
            }
            return FileStatus::fromErrno(err, "Cannot open", path);
        }
        struct stat now {};
        // When path now names a different file, it was replaced after the open: the descriptor is
        // closed and the loop opens the new file. After 100 attempts, or when path cannot be
        // examined, the lock in hand is kept, which bounds the loop.
        if (!known || attempt >= 100 || !env_->statPath(path, &now) ||
            (now.st_dev == device && now.st_ino == inode)) {
            *lock = std::make_unique<EnvLock>(env_, fd);
            return FileStatus::success();
        }
        env_->close(fd);
    }
}

FileStatus EnvFileSystem::makePrivateFolder(const std::string& templ, std::string* made) {
    std::string name = templ;
    // mkdtemp rewrites the trailing XXXXXX of the copy in place; templ is left as it was.
    if (::mkdtemp(name.data()) == nullptr) {
        return FileStatus::fromErrno(errno, "Cannot create", templ);
    }
    *made = name;
    return FileStatus::success();
}

FileStatus EnvFileSystem::removeFolder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) {
        return FileStatus::fromErrno(errno, "Cannot delete", path);
    }
    return FileStatus::success();
}

bool EnvFileSystem::clone(InputFile& from, OutputFile& to) {
    auto* in = dynamic_cast<EnvInput*>(&from);
    auto* out = dynamic_cast<EnvOutput*>(&to);
    // Only an Env input and output qualify, and only while the output is open and still empty.
    // False tells the caller to copy another way. Offsets are not moved here.
    if (in == nullptr || out == nullptr || out->descriptor() < 0 || out->written()) {
        return false;
    }
    return env_->clone(in->descriptor(), out->descriptor());
}

FileStatus EnvFileSystem::copyNext(InputFile& from, OutputFile& to, std::size_t len) {
    auto* in = dynamic_cast<EnvInput*>(&from);
    auto* out = dynamic_cast<EnvOutput*>(&to);
    // Falls back to the buffered copy when the files are not Env files or when len runs past the
    // input's size; the buffered copy then reports "The file ended while copied".
    if (in == nullptr || out == nullptr || out->descriptor() < 0 ||
        static_cast<std::uint64_t>(in->position()) + len > in->size()) {
        return FileSystem::copyNext(from, to, len);
    }
    errno = 0;
    if (!env_->copyRange(in->descriptor(), in->position(), out->descriptor(), out->position(),
                         len)) {
        return FileStatus::fromErrno(errno == 0 ? EIO : errno, "Cannot copy", in->path());
    }
    // Env copied the bytes at explicit offsets, so both offsets are moved past them here.
    in->skip(len);
    out->skip(len);
    return FileStatus::success();
}

FileStatus FileSystem::settle(const std::string& path, const FilePermissions& permissions) {
    (void)permissions;
    return FileStatus::error(FileStatus::Code::IoError, "Cannot settle " + path);
}

FileStatus EnvFileSystem::settle(const std::string& path, const FilePermissions& permissions) {
    // No O_CREAT or O_TRUNC is used, so the file must already exist and its content stays;
    // O_NOFOLLOW refuses a link.
    int fd = env_->open(path, O_WRONLY | O_NOFOLLOW);
    if (fd < 0) {
        return FileStatus::fromErrno(errno, "Cannot write", path);
    }
    EnvOutput file(env_, fd, path);
    FileStatus st = file.setPermissions(permissions.mode, permissions.group);
    if (st.ok()) {
        st = file.sync();
    }
    // Close is always attempted. An error from setting permissions or syncing takes precedence
    // over one from close.
    FileStatus closed = file.close();
    return st.ok() ? closed : st;
}

FileStatus FileSystem::copyNext(InputFile& from, OutputFile& to, std::size_t len) {
    // The buffer holds at most 64 KiB and is smaller for a small len: len 100 gives 100 bytes. len
    // 0 gives an empty buffer, and the loop does not run.
    std::vector<char> buffer(std::min<std::size_t>(len, 1 << 16));
    while (len > 0) {
        std::size_t got = 0;
        FileStatus st = from.read(buffer.data(), std::min(len, buffer.size()), &got);
        if (!st.ok()) {
            return st;
        }
        if (got == 0) {
            return FileStatus::error(FileStatus::Code::IoError, "The file ended while copied");
        }
        st = to.write(buffer.data(), got);
        if (!st.ok()) {
            return st;
        }
        len -= got;
    }
    return FileStatus::success();
}

FileSystem& FileSystem::posix() {
    // Built on the first call and shared by every later call.
    static EnvFileSystem fs(engine::Env::standard());
    return fs;
}

FileStatus readWholeFile(FileSystem& fs, const std::string& path, std::string* bytes,
                         std::size_t maxBytes) {
    std::unique_ptr<InputFile> in;
    FileStatus st = fs.openRead(path, &in);
    if (!st.ok()) {
        return st;
    }
    bytes->clear();
    // Space is reserved only when the size fits maxBytes; a larger file is still read until it
    // crosses the limit.
    if (in->size() <= maxBytes) {
        bytes->reserve(static_cast<std::size_t>(in->size()));  // read once, never regrown
    }
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        st = in->read(buffer, sizeof buffer, &got);
        if (!st.ok()) {
            return st;
        }
        if (got == 0) {
            return FileStatus::success();
        }
        // With maxBytes 100000, two full reads total 131072, so TooLarge is returned with the
        // first 65536 bytes kept in bytes.
        if (bytes->size() + got > maxBytes) {
            return FileStatus::error(FileStatus::Code::TooLarge, "File too large: " + path);
        }
        bytes->append(buffer, got);
    }
}

// "a/b" gives "a", "/b" gives "/", "b" gives "." and "a/" gives "a".
std::string dirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    // "a/b" gives "b", and "a/" gives an empty name.
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ledgerly
