/*
 * Whole-file reads and writes and folder listings for the store tests, built on standard streams
 * and std::filesystem. freshWorkingFolder goes through WorkingFolder, and storeData roots names at
 * the STORE_TEST_DATA folder.
 */
#include "file_helpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/working_folder.h"

namespace ledgerly::test {

void writeFile(const std::string& path, const std::string& bytes) {
    // Truncating replaces any earlier contents; a file that cannot be opened is passed over
    // without any report.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file yields the marker text rather than an empty string, so tests can tell it
    // apart from an empty file.
    if (!in) {
        return "<missing>";
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::set<std::string> listFolder(const std::string& dir) {
    std::set<std::string> names;
    // The error_code overload makes a missing or unreadable folder give an empty set instead of
    // throwing.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

std::string freshWorkingFolder() {
    // The current working folder is removed before its path is asked for, so no earlier working
    // copies are left in it.
    WorkingFolder::current().remove();
    std::string path;
    WorkingFolder::current().path(&path);
    return path;
}

std::string storeData(const std::string& name) {
    return std::string(STORE_TEST_DATA) + "/" + name;
}

}  // namespace ledgerly::test
