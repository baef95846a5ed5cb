#pragma once
// Small helpers of the store tests: whole files in and out, folder listings.
#include <set>
#include <string>

namespace ledgerly::test {

void writeFile(const std::string& path, const std::string& bytes);
// The bytes of a file; "<missing>" when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Names of the entries of a folder.
std::set<std::string> listFolder(const std::string& dir);
// The program's folder of working copies, emptied and made anew.
std::string freshWorkingFolder();
// A fixture of tests/store/data.
std::string storeData(const std::string& name);

}  // namespace ledgerly::test
