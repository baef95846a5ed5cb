#include "store/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace ledgerly {

FileStatus FileStatus::fromErrno(int err, const std::string& what, const std::string& path) {
    Code code = err == ENOENT ? Code::NotFound : Code::IoError;
    return error(code, what + " " + path + ": " + std::strerror(err));
}

namespace {

class PosixInput : public InputFile {
public:
    PosixInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixInput() override { ::close(fd_); }
    FileStatus read(char* buffer, std::size_t size, std::size_t* got) override {
        for (;;) {
            ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) {
                *got = static_cast<std::size_t>(n);
                return FileStatus::success();
            }
            if (errno != EINTR) {
                *got = 0;
                return FileStatus::fromErrno(errno, "Cannot read", path_);
            }
        }
    }

private:
    int fd_;
    std::string path_;
};

class PosixOutput : public OutputFile {
public:
    PosixOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixOutput() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileStatus write(const char* data, std::size_t size) override {
        while (size > 0) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return FileStatus::fromErrno(errno, "Cannot write", path_);
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return FileStatus::success();
    }
    FileStatus sync() override {
        if (::fsync(fd_) != 0) {
            return FileStatus::fromErrno(errno, "Cannot write", path_);
        }
        return FileStatus::success();
    }
    FileStatus close() override {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            return FileStatus::fromErrno(errno, "Cannot write", path_);
        }
        return FileStatus::success();
    }

private:
    int fd_;
    std::string path_;
};

class PosixFileSystem : public FileSystem {
public:
    FileStatus openRead(const std::string& path, std::unique_ptr<InputFile>* file) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return FileStatus::fromErrno(errno, "Cannot open", path);
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return FileStatus::error(FileStatus::Code::IoError,
                                     "Cannot open " + path + ": it is a directory");
        }
        *file = std::make_unique<PosixInput>(fd, path);
        return FileStatus::success();
    }
    FileStatus create(const std::string& path, std::unique_ptr<OutputFile>* file) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            return FileStatus::fromErrno(errno, "Cannot create", path);
        }
        *file = std::make_unique<PosixOutput>(fd, path);
        return FileStatus::success();
    }
    FileStatus rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return FileStatus::fromErrno(errno, "Cannot replace", to);
        }
        return FileStatus::success();
    }
    FileStatus remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) {
            return FileStatus::fromErrno(errno, "Cannot delete", path);
        }
        return FileStatus::success();
    }
    bool exists(const std::string& path) override {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
    std::vector<std::string> list(const std::string& dir) override {
        std::vector<std::string> names;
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
    FileStatus syncDir(const std::string& dir) override {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return FileStatus::fromErrno(errno, "Cannot open", dir);
        }
        // Some file systems refuse fsync on a directory; the renames are still done.
        ::fsync(fd);
        ::close(fd);
        return FileStatus::success();
    }
};

}  // namespace

FileSystem& FileSystem::posix() {
    static PosixFileSystem fs;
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
        if (bytes->size() + got > maxBytes) {
            return FileStatus::error(FileStatus::Code::TooLarge, "File too large: " + path);
        }
        bytes->append(buffer, got);
    }
}

std::string dirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ledgerly
