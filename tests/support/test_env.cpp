/*
 * Gives a test run its own folder under the system temp directory, with config, runtime, tmp and
 * home inside it, and points XDG_CONFIG_HOME, XDG_RUNTIME_DIR, TMPDIR and HOME at those, so
 * whatever the program stores during tests lands there. setUpRunDir has to run before runDir() or
 * freshDir() is used, and tearDownRunDir deletes the folder at the end unless
 * LEDGERLY_KEEP_TEST_DIR is set.
 */
#include "test_env.h"

#include <QStringList>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace ledgerly::test {

namespace {
std::string g_runDir;
}

void setUpRunDir() {
    std::string templ = (fs::temp_directory_path() / "ledgerly-test-XXXXXX").string();
    if (char* made = ::mkdtemp(templ.data())) {
        g_runDir = made;
    } else {
        g_runDir = fs::temp_directory_path().string();
    }
    for (const char* sub : {"config", "runtime", "tmp", "home"}) {
        fs::create_directories(fs::path(g_runDir) / sub);
    }
    // The XDG base directory rules want the runtime folder open to its owner only.
    fs::permissions(fs::path(g_runDir) / "runtime", fs::perms::owner_all,
                    fs::perm_options::replace);
    ::setenv("XDG_CONFIG_HOME", (fs::path(g_runDir) / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (fs::path(g_runDir) / "runtime").c_str(), 1);
    ::setenv("TMPDIR", (fs::path(g_runDir) / "tmp").c_str(), 1);
    ::setenv("HOME", (fs::path(g_runDir) / "home").c_str(), 1);
}

void tearDownRunDir() {
    if (!g_runDir.empty() && std::getenv("LEDGERLY_KEEP_TEST_DIR") == nullptr) {
        std::error_code ec;
        fs::remove_all(g_runDir, ec);
    }
}

const std::string& runDir() {
    return g_runDir;
}

std::string freshDir(const std::string& name) {
    fs::path p = fs::path(g_runDir) / "cases" / name;
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p.string();
}

bool printedPathLine(const QString& text, const QString& label, const QString& path) {
    const QString full = label + path;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A trimmed line longer than the label counts when label + path begins with it, so "File:
        // /tmp/ab" matches the path /tmp/abc/x.txt, while a bare "File:" line does not.
        if (line.size() > label.size() && full.startsWith(line)) {
            return true;
        }
    }
    return false;
}

std::string dataDir() {
    const char* src = std::getenv("LEDGERLY_SOURCE_DIR");
    return (fs::path(src ? src : ".") / "tests" / "data").string();
}

}  // namespace ledgerly::test
