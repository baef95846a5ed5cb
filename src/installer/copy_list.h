#pragma once
// The copy list: files queued by section, copied in one go.
#include <string>
#include <vector>

namespace ledgerly::setup {

class CopyList {
public:
    // The file `relative` below the disk folder `sourceRoot` goes to `destination`.
    void add(std::string sourceRoot, std::string relative, std::string destination);
    std::size_t size() const { return entries_.size(); }

    // Copies every queued file in order, making missing folders, and empties the list. Only
    // regular files are read, never through a symbolic link below the disk folder and never
    // waiting on a FIFO or a device: anything else is refused. Each file is written beside its
    // destination, flushed and renamed over it, so an existing file (or a link in its place) is
    // replaced whole, never written through; the copy gets mode 0755 when the disk's file may
    // be run, else 0644. Stops at the first failure and returns false with `error` naming the
    // file and why.
    bool copyAll(std::string* error);

private:
    struct Entry {
        std::string sourceRoot;
        std::string relative;
        std::string destination;
    };
    std::vector<Entry> entries_;
};

}  // namespace ledgerly::setup
