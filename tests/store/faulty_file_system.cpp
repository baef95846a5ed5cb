/*
 * Wraps the real POSIX file system so that files created under a path containing the chosen text
 * write against a byte budget held by the owning FaultyFileSystem. Once a write asks for more than
 * is left, the bytes that fit are written and a no-space error is returned, as on a full disk.
 * Every other call passes straight to the real file.
 */
#include "faulty_file_system.h"

namespace ledgerly::test {

class BudgetOutput : public OutputFile {
public:
    BudgetOutput(std::unique_ptr<OutputFile> real, FaultyFileSystem& owner, std::string path)
        : real_(std::move(real)), owner_(owner), path_(std::move(path)) {}
    FileStatus write(const char* data, std::size_t size) override {
        // The budget lives on owner_, so all wrapped files share it; a write of exactly the
        // remaining bytes still succeeds. With a budget of 10, writes of 6 and 6 go as follows:
        // the first leaves 4, the second writes 4 bytes and fails, and every later write then
        // fails at zero.
        if (size > owner_.writeBudget_) {
            // Like a full disk: what fits is written, then the error.
            real_->write(data, owner_.writeBudget_);
            owner_.writeBudget_ = 0;
            ++owner_.writesFailed_;
            return FileStatus::error(FileStatus::Code::IoError,
                                     "Cannot write " + path_ + ": No space left on device");
        }
        owner_.writeBudget_ -= size;
        return real_->write(data, size);
    }
    FileStatus sync() override { return real_->sync(); }
    FileStatus setPermissions(mode_t mode, gid_t group) override {
        return real_->setPermissions(mode, group);
    }
    FileStatus close() override { return real_->close(); }

private:
    std::unique_ptr<OutputFile> real_;
    FaultyFileSystem& owner_;
    std::string path_;
};

FileStatus FaultyFileSystem::create(const std::string& path, std::unique_ptr<OutputFile>* file) {
    FileStatus st = real().create(path, file);
    // Only successful creations are wrapped, and an empty match turns failing off. The wrapper
    // keeps a reference to this object, so the file system must outlive the file.
    if (st.ok() && !writeMatch_.empty() && path.find(writeMatch_) != std::string::npos) {
        *file = std::make_unique<BudgetOutput>(std::move(*file), *this, path);
    }
    return st;
}

}  // namespace ledgerly::test
