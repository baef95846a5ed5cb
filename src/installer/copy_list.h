#pragma once
// The copy list: files queued by section, copied in one go.
#include <string>
#include <vector>

namespace ledgerly::setup {

class CopyList {
public:
    void add(std::string source, std::string destination);
    std::size_t size() const { return entries_.size(); }

    // Copies every queued file in order, making missing folders, and empties the list. Each file
    // is written beside its destination and renamed over it, so an existing file (or a link in
    // its place) is replaced, never written through; the copy keeps the source's permission
    // bits. Stops at the first failure and returns false with `error` naming the file.
    bool copyAll(std::string* error);

private:
    struct Entry {
        std::string source;
        std::string destination;
    };
    std::vector<Entry> entries_;
};

}  // namespace ledgerly::setup
