#pragma once
// The real file system with injected failures: writes to files whose name contains a chosen
// text fail once a byte budget is spent (a full disk), and renames can be made to fail.
#include <string>

#include "store/file_system.h"

namespace ledgerly::test {

class FaultyFileSystem : public FileSystem {
public:
    // Writes to a file whose path contains match fail after budget bytes (ENOSPC).
    void failWrites(std::string match, std::size_t budget = 0) {
        writeMatch_ = std::move(match);
        writeBudget_ = budget;
    }
    // Renames onto a path containing match fail.
    void failRenames(std::string match) { renameMatch_ = std::move(match); }
    int writesFailed() const { return writesFailed_; }

    FileStatus openRead(const std::string& path, std::unique_ptr<InputFile>* file) override {
        return real().openRead(path, file);
    }
    FileStatus create(const std::string& path, std::unique_ptr<OutputFile>* file) override;
    FileStatus rename(const std::string& from, const std::string& to) override {
        if (!renameMatch_.empty() && to.find(renameMatch_) != std::string::npos) {
            return FileStatus::error(FileStatus::Code::IoError, "Cannot replace " + to);
        }
        return real().rename(from, to);
    }
    FileStatus remove(const std::string& path) override { return real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }
    std::vector<std::string> list(const std::string& dir) override { return real().list(dir); }
    FileStatus syncDir(const std::string& dir) override { return real().syncDir(dir); }
    FileStatus info(const std::string& path, FileInfo* info) override {
        return real().info(path, info);
    }
    FileStatus lock(const std::string& path, std::unique_ptr<FileLock>* lock) override {
        return real().lock(path, lock);
    }
    FileStatus makePrivateFolder(const std::string& templ, std::string* made) override {
        return real().makePrivateFolder(templ, made);
    }
    FileStatus removeFolder(const std::string& path) override { return real().removeFolder(path); }

private:
    static FileSystem& real() { return FileSystem::posix(); }

    std::string writeMatch_;
    std::size_t writeBudget_ = 0;
    std::string renameMatch_;
    int writesFailed_ = 0;
    friend class BudgetOutput;
};

}  // namespace ledgerly::test
