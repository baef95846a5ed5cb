#pragma once
// SETUP.INF: the list of files on the install disk, by section (format in doc/install-disk.md).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly::setup {

class InfFile {
public:
    // Reads and checks the whole file; on failure returns false and `error` says why (with the
    // line number when a line is at fault). Nothing of a faulty file is kept.
    // Only a regular file is read: a FIFO, a device or a symbolic link is refused at once.
    bool read(const std::string& path, std::string* error);
    // The same checks over the bytes of a file.
    bool parse(std::string_view text, std::string* error);

    // The file names of a section (names compare case-insensitively), or nullptr when the file
    // has no such section.
    const std::vector<std::string>* section(std::string_view name) const;

    bool loaded() const { return loaded_; }

private:
    std::map<std::string, std::vector<std::string>> sections_;  // key: lower-case name
    bool loaded_ = false;
};

// A file name of a section: a relative path whose names are neither empty, "." nor "..", so
// a copy can never land outside the destination.
bool validInfEntry(std::string_view entry);

}  // namespace ledgerly::setup
