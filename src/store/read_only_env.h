#pragma once
// The engine's file door for a document's own table pair while the document reads it in place
// (no working copy yet). Every open of a guarded file, or of a file the engine names after it (a
// pack's or an index build's temporary), is made read-only, and creating, renaming or removing one
// is refused with EROFS; a write through a descriptor opened here fails with EBADF. A change that
// did not pass the document's gate therefore fails instead of reaching the user's files. Other
// files pass through to the inner Env unchanged.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ledgerly {

class ReadOnlyEnv : public engine::Env {
public:
    explicit ReadOnlyEnv(engine::Env* inner) : inner_(inner) {}

    void setGuarded(std::vector<std::string> paths) { guarded_ = std::move(paths); }
    bool guards(const std::string& path) const;
    engine::Env* inner() const { return inner_; }

    int open(const std::string& path, int flags, mode_t mode = 0644) override;
    int close(int fd) override { return inner_->close(fd); }
    void release(int fd) override { inner_->release(fd); }
    bool readAt(int fd, void* buf, size_t len, off_t offset) override {
        return inner_->readAt(fd, buf, len, offset);
    }
    ssize_t readUpTo(int fd, void* buf, size_t len, off_t offset) override {
        return inner_->readUpTo(fd, buf, len, offset);
    }
    bool writeAt(int fd, const void* buf, size_t len, off_t offset) override {
        return inner_->writeAt(fd, buf, len, offset);
    }
    bool copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t len) override {
        return inner_->copyRange(from, fromOffset, to, toOffset, len);
    }
    bool clone(int from, int to) override { return inner_->clone(from, to); }
    bool truncate(int fd, off_t size) override { return inner_->truncate(fd, size); }
    bool sync(int fd) override { return inner_->sync(fd); }
    void startWriteback(int fd, off_t offset, off_t len) override {
        inner_->startWriteback(fd, offset, len);
    }
    bool fileSize(int fd, off_t* size) override { return inner_->fileSize(fd, size); }
    bool stat(int fd, off_t* size, dev_t* dev, ino_t* ino) override {
        return inner_->stat(fd, size, dev, ino);
    }
    bool identity(int fd, engine::FileIdentity* out) override { return inner_->identity(fd, out); }
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override { return inner_->exists(path); }
    bool statPath(const std::string& path, struct stat* st, bool followLinks = true) override {
        return inner_->statPath(path, st, followLinks);
    }
    bool setPermissions(int fd, mode_t mode, gid_t group) override {
        return inner_->setPermissions(fd, mode, group);
    }
    bool lock(int fd, bool exclusive) override { return inner_->lock(fd, exclusive); }
    bool unlock(int fd) override { return inner_->unlock(fd); }
    const char* map(int fd, size_t len) override { return inner_->map(fd, len); }
    void unmap(const char* addr, size_t len) override { inner_->unmap(addr, len); }
    void willRead(const char* addr, size_t len) override { inner_->willRead(addr, len); }

private:
    engine::Env* inner_;
    std::vector<std::string> guarded_;
};

}  // namespace ledgerly
