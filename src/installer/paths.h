#pragma once
// Path rules of the setup toolkit: which texts are directory paths, whether a destination can be
// used, making directories, joining a directory and a file name.
#include <string>
#include <string_view>

namespace ledgerly::setup {

// Longest path a directory symbol may hold, in bytes (the script's buffers are 260 bytes with
// the terminating NUL).
inline constexpr std::size_t kMaxPath = 259;

// A directory path the toolkit accepts as an argument: absolute, valid UTF-8, at most kMaxPath
// bytes, no control characters, no name longer than 255 bytes. A trailing "/" is allowed.
bool validDirPath(std::string_view path);

// A destination is usable when it is a valid directory path that already is a writable
// directory, or whose nearest existing ancestor is a writable directory (so it can be created).
// Nothing is created by the check.
bool destinationUsable(const std::string& path);

// Creates the directory and its missing parents; true when it is a directory afterwards.
bool createDirectories(const std::string& path);

// `dir` + "/" + `file` with one slash between them: only `file` when `dir` is empty, only `dir`
// when `file` is empty.
std::string joinPath(std::string_view dir, std::string_view file);

// Writes all `n` bytes to `fd`, going on after short writes and interruptions.
bool writeAll(int fd, const char* data, std::size_t n);

// Replaces `path` with `bytes` atomically (written beside it, then renamed), mode 0644; makes
// the folder.
bool writeFileReplacing(const std::string& path, const std::string& bytes);

}  // namespace ledgerly::setup
