/*
 * Helpers for the installer tests that start a child program, wait for it within a time limit and
 * return its exit code and captured output as a ProgramRun. homeIn builds an environment whose
 * home, data and config folders lie under a test folder. runLedginst writes scripted answers to a
 * file and passes it with --answers. makeFixtureDisk and writeText lay out a small install disk,
 * and the two checkers run an outside validator or a GLib probe over a desktop entry and turn the
 * result into problem text.
 */
#include "run_program.h"

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace ledgerly::test {

// Output "a\nb\n" splits into a, b and an empty string; dropping only that last empty piece gives
// [a, b], and empty output gives an empty list.
QStringList ProgramRun::lines() const {
    QStringList l = out.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.back().isEmpty()) {
        l.removeLast();
    }
    return l;
}

ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env, int timeoutMs) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun run;
    // Both waits must succeed: a program that cannot start within ten seconds, or runs past
    // timeoutMs, is marked unfinished.
    run.finished = p.waitForStarted(10000) && p.waitForFinished(timeoutMs);
    if (!run.finished) {
        // A timed-out child is killed and briefly waited for, so it does not keep running after
        // the call.
        p.kill();
        p.waitForFinished(5000);
    }
    // A crash or kill gives -1 instead of whatever exit code Qt holds.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QProcessEnvironment homeIn(const std::string& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const fs::path home = fs::path(dir) / "home";
    fs::create_directories(home);
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               QString::fromStdString((home / ".local/share").string()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QString::fromStdString((home / ".config").string()));
    // The offscreen platform lets a Qt program run with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child does not inherit this variable from the test's own environment.
    env.remove(QStringLiteral("LEDGINST_DEBUG"));
    return env;
}

ProgramRun runLedginst(const std::string& dir, const std::vector<std::string>& answers,
                       const QStringList& args, const QProcessEnvironment& env,
                       const QString& program) {
    std::string text;
    for (const std::string& a : answers) {
        // Each answer becomes one line, so {"y", "/opt"} is written as y\n/opt\n.
        text += a + "\n";
    }
    const std::string file = (fs::path(dir) / "answers").string();
    writeText(file, text);
    return runProgram(program,
                      QStringList{QStringLiteral("--answers"), QString::fromStdString(file)} + args,
                      env);
}

void makeFixtureDisk(const std::string& dir) {
    // The description uses CRLF line ends and a comment line; it lists three entries under Files
    // and one under DLLFiles.
    writeText(dir + "/SETUP.INF",
              "; fixture disk\r\n[Files]\r\nledgerly\r\nreadme.txt\r\nhelp/index.html\r\n"
              "[DLLFiles]\r\nlibstore.so.1\r\n");
    writeText(dir + "/ledgerly", "#!/bin/sh\nexit 0\n");
    // Mode 0755, so the script can be executed.
    fs::permissions(dir + "/ledgerly", fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
    writeText(dir + "/readme.txt", "read me\n");
    fs::create_directories(dir + "/help");
    writeText(dir + "/help/index.html", "<html><body>help</body></html>\n");
    writeText(dir + "/libstore.so.1", "library bytes");
}

std::string readText(const std::string& path) {
    // Binary mode keeps CRLF bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text) {
    // Parent folders are made first, so callers can write into paths that do not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

QString desktopFileProblems(const std::string& path) {
    const ProgramRun r =
        runProgram(QStringLiteral("desktop-file-validate"), {QString::fromStdString(path)});
    if (!r.finished) {
        return QStringLiteral("desktop-file-validate did not run");
    }
    // Exit 0 returns the trimmed standard output, which is non-empty when the validator prints
    // warnings; any other exit gives "exit N: " followed by output and error text.
    return r.exitCode == 0 ? r.out.trimmed()
                           : QStringLiteral("exit %1: %2%3").arg(r.exitCode).arg(r.out, r.err);
}

std::optional<QString> glibEntryProblems(const std::string& path) {
    static const char* const kProbe =
        "import sys\n"
        "try:\n"
        "    import gi\n"
        "    gi.require_version('Gio', '2.0')\n"
        "    from gi.repository import Gio\n"
        "except (ImportError, ValueError):\n"
        "    sys.exit(3)\n"
        "try:\n"
        "    Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
        "except TypeError:\n"
        "    sys.exit(1)\n";
    const ProgramRun r = runProgram(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromLatin1(kProbe), QString::fromStdString(path)});
    // Exit 3 is the probe's signal that gi or Gio cannot be loaded; like a run that never
    // finished, it means GLib could not be asked, not that it refused the entry.
    if (!r.finished || r.exitCode == 3) {
        return std::nullopt;
    }
    // Any other non-zero exit, including 1 from the TypeError branch, counts as refused.
    return r.exitCode == 0 ? QString() : QStringLiteral("refused");
}

}  // namespace ledgerly::test
