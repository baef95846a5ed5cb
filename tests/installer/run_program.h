#pragma once
// Running ledginst and other programs from the installer tests.
#include <QProcessEnvironment>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace ledgerly::test {

struct ProgramRun {
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
    QStringList lines() const;  // standard output by lines, without the last empty one
};

// Runs `program` to its end (at most `timeoutMs`); the environment is the test's own unless given.
ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 60000);

// An environment whose home, data and configuration folders lie in `dir` (made here).
QProcessEnvironment homeIn(const std::string& dir);

// Runs ledginst in the scripted mode with these answers (written to `dir`/answers).
ProgramRun runLedginst(const std::string& dir, const std::vector<std::string>& answers,
                       const QStringList& args, const QProcessEnvironment& env,
                       const QString& program = QStringLiteral(LEDGINST_PATH));

// A small install disk in `dir`: SETUP.INF with a program, readme.txt and help/index.html in
// "Files" and lib/libstore.so.1 in "DLLFiles".
void makeFixtureDisk(const std::string& dir);

std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);

// desktop-file-validate's complaints about the file; empty when it is valid.
QString desktopFileProblems(const std::string& path);

// Whether GLib takes the desktop entry (Gio.DesktopAppInfo.new_from_filename, through
// /usr/bin/python3 with python3-gi): empty when it does, "refused" when it returns nothing;
// nothing at all when python3-gi is not there to ask.
std::optional<QString> glibEntryProblems(const std::string& path);

}  // namespace ledgerly::test
