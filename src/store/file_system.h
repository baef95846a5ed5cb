#pragma once
// The file interface of the document files: every read, write, rename and removal of a list
// document, its table pair and its working copy goes through a FileSystem, so tests can put a
// full disk or a failed write in the path. The real one passes through the engine's Env, so one
// door serves the tables and the document files alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ledgerly {

struct FileStatus {
    enum class Code { Ok, NotFound, IoError, Corrupt, TooLarge, Cancelled };
    Code code = Code::Ok;
    std::string message;  // for errors: what failed and the path, ready for a message box

    bool ok() const { return code == Code::Ok; }
    bool notFound() const { return code == Code::NotFound; }
    static FileStatus success() { return {}; }
    static FileStatus error(Code code, std::string message) { return {code, std::move(message)}; }
    // An error from errno after an operation on path.
    static FileStatus fromErrno(int err, const std::string& what, const std::string& path);
};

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
    virtual FileStatus close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileStatus openRead(const std::string& path, std::unique_ptr<InputFile>* file) = 0;
    // Creates the file, or empties it when it exists.
    virtual FileStatus create(const std::string& path, std::unique_ptr<OutputFile>* file) = 0;
    // Replaces to atomically when it exists (same directory).
    virtual FileStatus rename(const std::string& from, const std::string& to) = 0;
    virtual FileStatus remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Names (not paths) of the entries of a directory; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // Makes renames and creations in dir durable.
    virtual FileStatus syncDir(const std::string& dir) = 0;
    // Makes the empty file `to` a copy-on-write clone of all of `from` where the file system
    // can; false when it cannot (then `to` is still empty).
    virtual bool clone(InputFile& from, OutputFile& to) {
        (void)from;
        (void)to;
        return false;
    }
    // Copies the next len bytes of from to the end of to, inside the kernel where it can.
    virtual FileStatus copyNext(InputFile& from, OutputFile& to, std::size_t len);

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
    bool clone(InputFile& from, OutputFile& to) override;
    FileStatus copyNext(InputFile& from, OutputFile& to, std::size_t len) override;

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
