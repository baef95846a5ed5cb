#pragma once
// Path rules of the setup toolkit: which texts are directory paths, whether a destination can be
// used, making directories, joining a directory and a file name.
#include <sys/types.h>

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

// Opens the file `relative` (names separated by "/") below the folder `root` for reading, never
// through a symbolic link below root and never waiting (a FIFO or a device is refused, not
// opened for reading). Returns the descriptor of a regular file, or -1 with `error` saying
// what is wrong ("it is a symbolic link", "it is not a regular file", or the system's reason).
int openRegularFile(const std::string& root, std::string_view relative, std::string* error);
// The same for a path given whole (its last name is not followed when it is a link).
int openRegularFile(const std::string& path, std::string* error);

// Reads a whole regular file opened as openRegularFile(path) does; false with `error` when it
// cannot, or when it is larger than maxBytes ("the file is too large").
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                     std::string* error);

// The mode a copied file gets: 0755 when the disk's file may be run by anyone of its owner,
// group or others, else 0644; never a set-id, sticky or group- or world-writable bit.
mode_t installedMode(mode_t diskMode);

}  // namespace ledgerly::setup
