#include "installer/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace ledgerly::setup {

namespace {

bool isValidUtf8(std::string_view s) {
    const QByteArray bytes(s.data(), static_cast<qsizetype>(s.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

bool writableDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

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

bool destinationUsable(const std::string& path) {
    if (!validDirPath(path)) {
        return false;
    }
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

bool createDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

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
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size());
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace ledgerly::setup
