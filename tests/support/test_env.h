#pragma once
// Helpers every test binary shares: a private folder for the run and the fixture folder.
#include <string>

namespace ledgerly::test {

// The folder made for this test run; XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR point into it.
const std::string& runDir();

// A fresh empty folder under runDir() for one test.
std::string freshDir(const std::string& name);

// tests/data of the source tree.
std::string dataDir();

}  // namespace ledgerly::test
