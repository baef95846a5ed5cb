// ledginst end to end in its scripted mode: the dialogs shown, the files copied and the desktop
// menu folder written, for the ways through the script and its failures.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <functional>

#include "installer/single_instance.h"
#include "run_program.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace ledgerly::test;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Replaces {dir} (the case folder) and {home} in a line.
std::string fill(std::string text, const std::string& dir) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{dir}", dir}, {"{home}", dir + "/home"}}) {
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

// One installation's sandbox: its folder, the fixture disk inside it, and an environment whose
// home lies inside it.
struct Case {
    std::string dir;
    std::string disk;
    QProcessEnvironment env;
};

Case makeCase(const std::string& name) {
    Case c;
    c.dir = freshDir("ledginst-" + name);
    c.disk = c.dir + "/disk";
    makeFixtureDisk(c.disk);
    c.env = homeIn(c.dir);
    return c;
}

// Answers are written as "BUTTON" or "BUTTON\ttext", where the text after the tab fills the
// dialog's edit field. Placeholders are filled first. `--source` and `--inf` point at the fixture
// disk, and `extra` is appended after them.
ProgramRun install(const Case& c, std::vector<std::string> answers, QStringList extra = {}) {
    for (std::string& a : answers) {
        a = fill(a, c.dir);
    }
    QStringList args{QStringLiteral("--source"), q(c.disk), QStringLiteral("--inf"),
                     q(c.disk + "/SETUP.INF")};
    return runLedginst(c.dir, answers, args + extra, c.env);
}

// Fills placeholders in expected output lines so they compare with `run.lines()` directly.
QStringList filled(const std::vector<std::string>& lines, const std::string& dir) {
    QStringList out;
    for (const std::string& l : lines) {
        out << q(fill(l, dir));
    }
    return out;
}

// Returns the value after "\nExec=" up to the next newline; 6 is the length of that prefix.
// Returns empty when no Exec line follows a newline.
std::string execLine(const std::string& desktopFile) {
    const std::string text = readText(desktopFile);
    const std::size_t at = text.find("\nExec=");
    return at == std::string::npos ? "" : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
}

}  // namespace

TEST(Ledginst, CompletedInstallationCopiesBothSectionsAndWritesTheMenuFolder) {
    const Case c = makeCase("complete");
    // Blanks in the destination and a trailing slash, which must not double in the commands.
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/My Ledgerly/", "CONTINUE"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The destination dialog first offers home/ledgerly before the answer replaces it.
    EXPECT_EQ(run.lines(),
              filled({"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 700"}, c.dir));

    const std::string dest = c.dir + "/My Ledgerly";
    EXPECT_EQ(readText(dest + "/readme.txt"), "read me\n");
    EXPECT_EQ(readText(dest + "/help/index.html"), readText(c.disk + "/help/index.html"));
    // The library from the DLLFiles section is installed under lib/ in the destination.
    EXPECT_EQ(readText(dest + "/lib/libstore.so.1"), "library bytes");
    EXPECT_TRUE(QFileInfo(q(dest + "/ledgerly")).isExecutable());

    const std::string apps = c.dir + "/home/.local/share/applications/";
    const std::string directory =
        c.dir + "/home/.local/share/desktop-directories/ledgerly-1.0.directory";
    const std::string menu = c.dir + "/home/.config/menus/applications-merged/ledgerly-1.0.menu";
    const struct {
        const char* file;
        const char* name;
        std::string exec;
    } items[] = {
        {"ledgerly-1.0-ledgerly-help.desktop", "Ledgerly Help",
         "xdg-open \"" + dest + "/help/index.html\""},
        {"ledgerly-1.0-ledgerly-1.0.desktop", "Ledgerly 1.0", "\"" + dest + "/ledgerly\""},
        {"ledgerly-1.0-readme-first.desktop", "README FIRST",
         "xdg-open \"" + dest + "/readme.txt\""},
    };
    // Each menu item must be a valid desktop file with the expected name and Exec command, and
    // must be listed in the merged menu file.
    for (const auto& item : items) {
        SCOPED_TRACE(item.file);
        const std::string path = apps + item.file;
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(desktopFileProblems(path), QString());
        EXPECT_NE(readText(path).find(std::string("\nName=") + item.name + "\n"),
                  std::string::npos);
        EXPECT_EQ(execLine(path), item.exec);
        EXPECT_NE(readText(menu).find(std::string("<Filename>") + item.file + "</Filename>"),
                  std::string::npos);
    }
    EXPECT_EQ(desktopFileProblems(directory), QString());
    EXPECT_NE(readText(directory).find("\nName=Ledgerly 1.0\n"), std::string::npos);
    // The menu folder gets its own directory file, named after the product and version, and the
    // menu file refers to it.
    EXPECT_NE(readText(menu).find("<Name>Ledgerly 1.0</Name>"), std::string::npos);
    EXPECT_NE(readText(menu).find("<Directory>ledgerly-1.0.directory</Directory>"),
              std::string::npos);
}

// The ways through the dialogs: answers given, dialogs expected to be shown.
TEST(Ledginst, DialogFlows) {
    // Each flow gives the answers in order and the dialogs expected from them. `installed` says
    // whether files and menu entries must exist afterwards.
    const struct {
        const char* name;
        std::vector<std::string> answers;
        std::vector<std::string> shown;
        bool installed;
    } flows[] = {
        {"quit from the welcome",
         {"EXIT", "EXIT", "CONTINUE"},
         {"dialog 100", "dialog 200", "dialog 600"},
         false},
        {"quit not confirmed goes back to the welcome",
         {"EXIT", "CONTINUE", "CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"},
         {"dialog 100", "dialog 200", "dialog 100", "dialog 300 edit={home}/ledgerly",
          "dialog 700"},
         true},
        {"back from the destination shows the last one typed",
         {"CONTINUE", "BACK\t{dir}/typed", "CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"},
         {"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 100",
          "dialog 300 edit={dir}/typed", "dialog 700"},
         true},
        {"unusable destination, then a usable one",
         {"CONTINUE", "CONTINUE\trelative/dest", "REACTIVATE", "CONTINUE", "CONTINUE\t{dir}/dest",
          "CONTINUE"},
         {"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 6400", "dialog 6400",
          "dialog 300 edit=relative/dest", "dialog 700"},
         true},
        {"a file in the way is not a destination",
         {"CONTINUE", "CONTINUE\t{dir}/disk/readme.txt/sub", "CONTINUE", "EXIT", "EXIT",
          "CONTINUE"},
         {"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 6400",
          "dialog 300 edit={dir}/disk/readme.txt/sub", "dialog 200", "dialog 600"},
         false},
        {"quit from the destination, not confirmed, sets the destination again",
         {"CONTINUE", "EXIT\t{dir}/dest", "CONTINUE", "REACTIVATE", "CONTINUE", "CONTINUE"},
         {"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 200",
          "dialog 300 edit={dir}/dest", "dialog 300 edit={dir}/dest", "dialog 700"},
         true},
        {"the closing dialog is shown again while it asks to be",
         {"CONTINUE", "CONTINUE\t{dir}/dest", "REACTIVATE", "CONTINUE"},
         {"dialog 100", "dialog 300 edit={home}/ledgerly", "dialog 700", "dialog 700"},
         true},
    };
    // Every flow gets a fresh case, so one flow's installation cannot satisfy the next flow's
    // checks.
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        const Case c = makeCase("flow");
        const ProgramRun run = install(c, flow.answers);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.lines(), filled(flow.shown, c.dir));
        EXPECT_EQ(fs::exists(c.dir + "/dest/readme.txt"), flow.installed);
        EXPECT_EQ(fs::exists(c.dir + "/home/.local/share/applications"), flow.installed);
    }
}

TEST(Ledginst, UnreadableDescriptionWarnsGoesOnAndFails) {
    const Case c = makeCase("noinf");
    // Without the description the run still goes through the dialogs after a warning. It stops at
    // the copy step and ends on the failure dialog.
    fs::remove(c.disk + "/SETUP.INF");
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(),
              filled({"warning Ledgerly: Failed to read {dir}/disk/SETUP.INF", "dialog 100",
                      "dialog 300 edit={home}/ledgerly",
                      "stop ledginst API Error: Failed: AddSectionFilesToCopyList (Files, "
                      "{dir}/disk/, {dir}/dest)",
                      "dialog 400"},
                     c.dir));
    // The destination folder already exists, though no file was copied and no menu entry was
    // written.
    EXPECT_TRUE(fs::is_directory(c.dir + "/dest"));  // made before the copy was refused
    EXPECT_FALSE(fs::exists(c.dir + "/home/.local/share/applications"));
}

TEST(Ledginst, DescriptionReachingOutsideTheDiskIsNotRead) {
    const Case c = makeCase("outside");
    // A listed path that climbs out of the disk makes the whole description unreadable, so even
    // readme.txt, listed before it, is not copied.
    writeText(c.disk + "/SETUP.INF", "[Files]\nreadme.txt\n../../escape\n[DLLFiles]\n");
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
    ASSERT_FALSE(run.lines().isEmpty());
    EXPECT_EQ(run.lines().front(),
              q(fill("warning Ledgerly: Failed to read {dir}/disk/SETUP.INF", c.dir)));
    EXPECT_EQ(run.lines().back(), QStringLiteral("dialog 400"));
    EXPECT_FALSE(fs::exists(c.dir + "/dest/readme.txt"));
}

TEST(Ledginst, BadSourceArgumentEndsWithTheFailureDialog) {
    const Case c = makeCase("badarg");
    // A relative `--source` is reported as a bad second argument when the copy list is built.
    const ProgramRun run =
        runLedginst(c.dir, {"CONTINUE", fill("CONTINUE\t{dir}/dest", c.dir), "CONTINUE"},
                    {QStringLiteral("--source"), QStringLiteral("disk"), QStringLiteral("--inf"),
                     q(c.disk + "/SETUP.INF")},
                    c.env);
    EXPECT_EQ(run.lines(),
              filled({"dialog 100", "dialog 300 edit={home}/ledgerly",
                      "stop ledginst API Error: Bad Arg 2: AddSectionFilesToCopyList (Files, "
                      "disk/, {dir}/dest)",
                      "dialog 400"},
                     c.dir));
}

TEST(Ledginst, MissingFileOnTheDiskFailsTheCopy) {
    const Case c = makeCase("missing");
    fs::remove(c.disk + "/libstore.so.1");
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
    const QStringList lines = run.lines();
    // The five lines are welcome, destination, copy warning, stop and failure dialog.
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    EXPECT_TRUE(lines[2].startsWith(
        q(fill("warning Ledgerly Setup: Could not copy {dir}/disk/libstore.so.1", c.dir))));
    EXPECT_EQ(lines[3], QStringLiteral("stop ledginst API Error: Failed: CopyFilesInCopyList"));
    EXPECT_EQ(lines[4], QStringLiteral("dialog 400"));
    // Files copied before the failure stay in place.
    EXPECT_TRUE(fs::exists(c.dir + "/dest/readme.txt"));  // nothing copied is undone
}

// What is on the disk is copied as plain files only: modes are cut to 0644 or 0755, and a FIFO
// or a link (to a file or a folder outside the disk) is refused with the file named, never
// waited on or followed.
TEST(Ledginst, DiskFilesAreCopiedAsPlainFilesOrRefused) {
    const std::string outside = freshDir("ledginst-outside") + "/secret";
    writeText(outside, "secret bytes");
    // Each case alters the fixture disk and expects either a clean install with normalized modes
    // or a warning naming the refused file and the reason.
    const struct {
        const char* name;
        std::function<void(const std::string& disk)> plant;
        const char* refused;  // the file named in the warning, or null when all is copied
        const char* why;
    } cases[] = {
        {"modes",
         [](const std::string& disk) {
             ::chmod((disk + "/ledgerly").c_str(), 06777);
             ::chmod((disk + "/readme.txt").c_str(), 0666);
             ::chmod((disk + "/help/index.html").c_str(), 0600);
         },
         nullptr, nullptr},
        {"fifo",
         [](const std::string& disk) {
             fs::remove(disk + "/readme.txt");
             // A FIFO in place of a listed file would block a plain open, so `run.finished` shows
             // setup never opened it for reading.
             ASSERT_EQ(::mkfifo((disk + "/readme.txt").c_str(), 0644), 0);
         },
         "readme.txt", "it is not a regular file"},
        {"link to a file outside",
         [&](const std::string& disk) {
             fs::remove(disk + "/readme.txt");
             fs::create_symlink(outside, disk + "/readme.txt");
         },
         "readme.txt", "it is a symbolic link"},
        {"link to a folder outside",
         [&](const std::string& disk) {
             fs::remove_all(disk + "/help");
             fs::create_directories(fs::path(outside).parent_path() / "help");
             writeText(fs::path(outside).parent_path().string() + "/help/index.html", "secret");
             // The help folder becomes a link to a folder outside the disk, so the refused path is
             // the file reached through it.
             fs::create_directory_symlink(fs::path(outside).parent_path() / "help", disk + "/help");
         },
         "help/index.html", "it is a symbolic link"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const Case c = makeCase("plain");
        t.plant(c.disk);
        const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
        ASSERT_TRUE(run.finished) << "setup waited on a file of the disk";
        const QStringList lines = run.lines();
        if (t.refused == nullptr) {
            EXPECT_EQ(lines.back(), QStringLiteral("dialog 700")) << run.out.toStdString();
            for (const auto& [file, mode] :
                 {std::pair{"ledgerly", 0755}, {"readme.txt", 0644}, {"help/index.html", 0644}}) {
                struct stat st {};
                ASSERT_EQ(::stat((c.dir + "/dest/" + file).c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(mode)) << file;
            }
            continue;
        }
        ASSERT_GE(lines.size(), 3) << run.out.toStdString();
        // The warning, third after the two dialogs, names source, target and reason. The target
        // must not contain the outside file's bytes.
        EXPECT_EQ(lines[2], q(fill("warning Ledgerly Setup: Could not copy {dir}/disk/", c.dir) +
                              t.refused + " to " + c.dir + "/dest/" + t.refused + ": " + t.why));
        EXPECT_EQ(lines.back(), QStringLiteral("dialog 400"));
        EXPECT_NE(readText(c.dir + "/dest/" + t.refused), "secret bytes");
        EXPECT_NE(readText(c.dir + "/dest/" + t.refused), "secret");
    }
}

TEST(Ledginst, ADescriptionThatIsAFifoIsRefusedAtOnce) {
    const Case c = makeCase("fifoinf");
    fs::remove(c.disk + "/SETUP.INF");
    // The description itself is a FIFO; the run must end rather than block reading it.
    ASSERT_EQ(::mkfifo((c.disk + "/SETUP.INF").c_str(), 0644), 0);
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
    ASSERT_TRUE(run.finished) << "setup waited on the FIFO";
    ASSERT_FALSE(run.lines().isEmpty());
    EXPECT_EQ(run.lines().front(),
              q(fill("warning Ledgerly: Failed to read {dir}/disk/SETUP.INF", c.dir)));
    EXPECT_EQ(run.lines().back(), QStringLiteral("dialog 400"));
}

// The lock of the one running setup is never where another user could make it first: without
// a private runtime folder it lies in a private folder under the user's home, so a lock file
// another user made and holds in a shared folder stops nothing.
TEST(Ledginst, ALockAnotherUserPlantedInASharedFolderIsNotUsed) {
    // Changing the planted files' owner with `fchown` needs root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    const Case c = makeCase("planted");
    const std::string shared = c.dir + "/shared";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    // Both planted locks are owned by uid 65534 and held with an exclusive `flock` by this
    // process. If setup opened either and tried to lock it, it would meet the held lock.
    const std::string planted = shared + "/ledginst-" + std::to_string(::getuid()) + ".lock";
    const std::string runtimeLock = shared + "/ledginst.lock";
    int held[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& path = i == 0 ? planted : runtimeLock;
        held[i] = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(held[i], 0);
        ASSERT_EQ(::fchown(held[i], 65534, 65534), 0);
        ASSERT_EQ(::flock(held[i], LOCK_EX), 0);
    }
    // The first pass has no runtime folder and TMPDIR is the shared folder; the second also points
    // XDG_RUNTIME_DIR at it. Both installations must reach the closing dialog.
    for (const bool runtimeSet : {false, true}) {
        SCOPED_TRACE(runtimeSet ? "a shared runtime folder" : "no runtime folder");
        QProcessEnvironment env = c.env;
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), q(shared));
        if (runtimeSet) {
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), q(shared));
        }
        Case run = c;
        run.env = env;
        const ProgramRun done = install(run, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
        EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
        EXPECT_EQ(done.lines().back(), QStringLiteral("dialog 700"));
    }
    struct stat st {};
    // The lock folder under the home must exist with owner-only access.
    ASSERT_EQ(::stat((c.dir + "/home/.local/state/ledginst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::close(held[0]);
    ::close(held[1]);
}

TEST(Ledginst, SecondInstanceEndsAtOnceWithExitCodeOne) {
    const Case c = makeCase("second");
    // A lock held by this test process stands in for a running setup. The new run must quit with
    // code 1 before any dialog or copy.
    ledgerly::setup::SingleInstance running;
    ASSERT_TRUE(running.acquire());
    const ProgramRun run = install(c, {"CONTINUE", "CONTINUE\t{dir}/dest", "CONTINUE"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_FALSE(fs::exists(c.dir + "/dest"));
}

TEST(Ledginst, CommandLine) {
    const Case c = makeCase("cmdline");
    // The stop line shows the full argument list, including the `--answers` file that
    // `runLedginst` adds before the unknown option.
    const ProgramRun wrong = runLedginst(c.dir, {}, {QStringLiteral("--bogus")}, c.env);
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.lines(), QStringList{q(fill("stop ledginst API Error: Failed: InitFrame "
                                                "(--answers {dir}/answers --bogus)",
                                                c.dir))});
    const ProgramRun usage =
        runProgram(QStringLiteral(LEDGINST_PATH), {QStringLiteral("--help")}, c.env);
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_TRUE(usage.out.startsWith(QStringLiteral("Usage: ledginst"))) << usage.out.toStdString();
}

TEST(Ledginst, DebugOutputAndTheDescriptionBesideTheProgram) {
    const Case c = makeCase("debug");
    QProcessEnvironment env = c.env;
    // Setting LEDGINST_DEBUG makes the installer write progress lines to standard error.
    env.insert(QStringLiteral("LEDGINST_DEBUG"), QStringLiteral("1"));
    // Without --inf the description is SETUP.INF in the folder ledginst runs from.
    const QString inf = QFileInfo(QStringLiteral(LEDGINST_PATH)).absolutePath() + "/SETUP.INF";
    // Quitting from the welcome is enough to see the startup lines.
    const ProgramRun run = runLedginst(c.dir, {"EXIT", "EXIT", "CONTINUE"},
                                       {QStringLiteral("--source"), q(c.disk)}, env);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Ledgerly: Initializing\n")));
    EXPECT_TRUE(run.err.contains("Ledgerly: Reading ini file: " + inf + "\n"))
        << run.err.toStdString();
    // The description beside the program cannot be read, so the run opens with a warning naming
    // that path.
    EXPECT_EQ(run.lines().front(), "warning Ledgerly: Failed to read " + inf);

    // Without the variable, no debug line appears.
    const ProgramRun quiet = runLedginst(c.dir, {"EXIT", "EXIT", "CONTINUE"}, {}, c.env);
    EXPECT_FALSE(quiet.err.contains(QStringLiteral("Ledgerly: Initializing")));
}
