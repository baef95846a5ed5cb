#pragma once
// Helpers every test binary shares: a private folder for the run and the fixture folder.
#include <QString>
#include <string>

namespace ledgerly::test {

// The folder made for this test run; XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR point into it.
const std::string& runDir();

// A fresh empty folder under runDir() for one test.
std::string freshDir(const std::string& name);

// tests/data of the source tree.
std::string dataDir();

// Whether a line of printed text (pdftotext output) shows `label` + `path`, allowing the page edge
// to cut the line short inside the path: a long temporary folder must not fail the test.
bool printedPathLine(const QString& text, const QString& label, const QString& path);

}  // namespace ledgerly::test
