// The install disk laid out by the build, an installation from it whose program then runs from
// the installed files, and the Debian package.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdint>
#include <filesystem>

#include "installer/inf_file.h"
#include "run_program.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace ledgerly::test;

namespace {

// The folder holding the install disk, taken from a build definition.
const std::string kDisk = LEDGERLY_INSTALL_DISK;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Reads `bytes` bytes (1 to 4) at `at` as an unsigned little-endian number, from the highest byte
// down. For example, bytes 0x44 0xAC at offsets 24 and 25 give 0xAC44 = 44100. The caller must
// keep `at + bytes` within the string.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// The installed program prints a document to PDF without a window and ends; then, started
// plainly, it keeps running with its main window until it is stopped.
void expectProgramRuns(const std::string& program, const std::string& document,
                       const std::string& dir) {
    // The home folder lies inside the test folder. Leak detection is off so a sanitizer leak
    // report cannot change the exit code being checked.
    QProcessEnvironment env = homeIn(dir);
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const std::string pdf = dir + "/readme.pdf";
    // The headless print must exit 0 and leave a file that starts with the PDF signature.
    const ProgramRun print =
        runProgram(q(program), {QStringLiteral("--print-to"), q(pdf), q(document)}, env);
    EXPECT_EQ(print.exitCode, 0) << print.err.toStdString();
    EXPECT_EQ(readText(pdf).substr(0, 5), "%PDF-");

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(q(program), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    // `waitForFinished` returning false after 3 seconds means the program is still running; it is
    // then killed and waited for so no process outlives the test.
    EXPECT_FALSE(p.waitForFinished(3000))
        << "ended with " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
    p.kill();
    p.waitForFinished(5000);
}

}  // namespace

TEST(InstallDisk, HoldsEverythingItsDescriptionNames) {
    // Both the installer and the program must be on the disk and executable.
    for (const char* f : {"ledginst", "ledgerly"}) {
        EXPECT_TRUE(QFileInfo(q(kDisk + "/" + f)).isExecutable()) << f;
    }
    ledgerly::setup::InfFile inf;
    std::string error;
    ASSERT_TRUE(inf.read(kDisk + "/SETUP.INF", &error)) << error;
    ASSERT_NE(inf.section("Files"), nullptr);
    ASSERT_NE(inf.section("DLLFiles"), nullptr);
    // Three checks: the named files are listed, every listed file exists on the disk, and every
    // page in the source help folder is listed under help/.
    const std::vector<std::string>& files = *inf.section("Files");
    for (const char* f : {"ledgerly", "readme.txt", "chimes.wav", "help/index.html"}) {
        EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f;
    }
    for (const std::string& f : files) {
        EXPECT_TRUE(fs::is_regular_file(kDisk + "/" + f)) << f;
    }
    for (const auto& page : fs::directory_iterator(std::string(LEDGERLY_SOURCE_HELP))) {
        const std::string name = "help/" + page.path().filename().string();
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
    }
}

TEST(InstallDisk, ChimeIsAShortPcmSound) {
    // The offsets follow the 44-byte canonical WAV header. The RIFF size at 4 is the file size
    // minus 8. Format 1 at 20, channels at 22, sample rate at 24, bits per sample at 34, and the
    // data size at 40 fill the rest of the file.
    const std::string wav = readText(kDisk + "/chimes.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);  // mono
    const std::uint32_t rate = le(wav, 24, 4);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t bytes = le(wav, 40, 4);
    ASSERT_EQ(bytes, wav.size() - 44);
    // Sixteen-bit mono uses two bytes per sample. For example, 88200 data bytes at 22050 Hz give 2
    // seconds, which lies inside the accepted 0.5 to 3 seconds.
    const double seconds = bytes / 2.0 / rate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 3.0);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        // Each sample is read unsigned and then cast to int16 to restore its sign, so 0xFFFF
        // counts as -1 and adds 1 to the peak, not 65535.
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(wav, i, 2)))));
    }
    EXPECT_GT(peak, 8000);                      // audible
    EXPECT_LT(peak, 32767);                     // not clipped
    EXPECT_EQ(le(wav, wav.size() - 2, 2), 0u);  // ends at silence
}

// The disk carries the programs without their debugging information, which stays beside the
// disk, and README FIRST names every library the program is linked with.
TEST(InstallDisk, ProgramIsStrippedAndReadmeNamesItsLibraries) {
    // `readelf -S` lists section names. The shipped programs must lack debug info and a symbol
    // table but carry a debuglink. The separate .debug file in the symbols folder must hold the
    // debug info.
    for (const char* name : {"ledgerly", "ledginst"}) {
        const std::string program = kDisk + "/" + name;
        const QString sections =
            runProgram(QStringLiteral("readelf"), {QStringLiteral("-S"), q(program)}).out;
        EXPECT_FALSE(sections.contains(QLatin1String(".debug_info"))) << name;
        EXPECT_FALSE(sections.contains(QLatin1String(".symtab"))) << name;
        EXPECT_TRUE(sections.contains(QLatin1String(".gnu_debuglink"))) << name;
        const std::string debug =
            std::string(LEDGERLY_INSTALL_DISK_SYMBOLS) + "/" + name + ".debug";
        EXPECT_TRUE(runProgram(QStringLiteral("readelf"), {QStringLiteral("-S"), q(debug)})
                        .out.contains(QLatin1String(".debug_info")))
            << debug;
    }
    const QString readme = q(readText(kDisk + "/readme.txt"));
    const QString dynamic =
        runProgram(QStringLiteral("objdump"), {QStringLiteral("-p"), q(kDisk + "/ledgerly")}).out;
    QStringList needed;
    // Each `NEEDED` line of `objdump -p` ends with a library name, taken as the last
    // space-separated field.
    for (const QString& line : dynamic.split('\n')) {
        if (line.trimmed().startsWith(QLatin1String("NEEDED"))) {
            needed << line.trimmed().section(QLatin1Char(' '), -1);
        }
    }
    ASSERT_FALSE(needed.isEmpty());
    for (const QString& library : needed) {
        // The readme must list each library indented two spaces and followed by its package name,
        // so a bare mention elsewhere does not count.
        EXPECT_TRUE(readme.contains(QStringLiteral("  ") + library + QStringLiteral(" (package ")))
            << library.toStdString() << " in\n"
            << readme.toStdString();
    }
    for (const char* package : {"libqt6widgets6", "libqt6serialport6", "libqt6multimedia6",
                                "libqt6dbus6", "qt6-qpa-plugins"}) {
        EXPECT_TRUE(readme.contains(QLatin1String(package))) << package;
    }
    // No '@' may remain in the readme, since that would mean a placeholder was left unreplaced.
    EXPECT_FALSE(readme.contains(QLatin1Char('@'))) << "a placeholder left";
}

TEST(InstallDisk, InstalledProgramStartsFromTheInstalledFiles) {
    const std::string dir = freshDir("disk-install");
    const std::string dest = dir + "/apps/ledgerly";
    // The answers go through the welcome, the destination with its text after a tab, and the
    // closing dialog. `dialog 700` last means the run reached the closing dialog.
    const ProgramRun run = runLedginst(dir, {"CONTINUE", "CONTINUE\t" + dest, "CONTINUE"}, {},
                                       homeIn(dir), q(kDisk + "/ledginst"));
    ASSERT_EQ(run.lines().back(), QStringLiteral("dialog 700")) << run.out.toStdString();
    for (const char* f :
         {"ledgerly", "ledgerly.png", "readme.txt", "chimes.wav", "help/index.html"}) {
        // Each installed file must be byte-identical to its copy on the disk.
        EXPECT_EQ(readText(dest + "/" + f), readText(kDisk + "/" + f)) << f;
    }
    EXPECT_EQ(desktopFileProblems(
                  dir + "/home/.local/share/applications/ledgerly-1.0-ledgerly-1.0.desktop"),
              QString());
    // The installed program must print and run from the destination with no build folder involved.
    expectProgramRuns(dest + "/ledgerly", dest + "/readme.txt", dir);
}

// The Debian package, made once for the tests that read it.
class DebianPackage : public ::testing::Test {
protected:
    // The package is built once for the whole suite. Its failure text is stored rather than
    // asserted here, so each test can report it from SetUp. `runProgram`'s 240000 ms limit covers
    // a slow cpack.
    static void SetUpTestSuite() {
        dir_ = freshDir("package");
        const ProgramRun pack =
            runProgram(QStringLiteral(CPACK_PATH),
                       {QStringLiteral("--config"), QStringLiteral(CPACK_CONFIG),
                        QStringLiteral("-B"), q(dir_)},
                       QProcessEnvironment::systemEnvironment(), 240000);
        packError_ = pack.exitCode == 0 ? std::string() : (pack.out + pack.err).toStdString();
        // If several .deb files are present, the last one listed is used.
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().extension() == ".deb") {
                deb_ = e.path().string();
            }
        }
        root_ = dir_ + "/root";
        if (!deb_.empty()) {
            // The package is unpacked into `root_` so tests can check its installed paths
            // directly.
            runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), q(deb_), q(root_)});
        }
    }

    void SetUp() override {
        ASSERT_EQ(packError_, std::string());
        ASSERT_FALSE(deb_.empty());
    }

    // Reads one control field of the package with `dpkg-deb -f`, trimmed of the trailing newline.
    static QString field(const char* name) {
        return runProgram(QStringLiteral("dpkg-deb"),
                          {QStringLiteral("-f"), q(deb_), QString::fromLatin1(name)})
            .out.trimmed();
    }

    static inline std::string dir_;
    static inline std::string deb_;
    static inline std::string root_;
    static inline std::string packError_;
};

TEST_F(DebianPackage, HoldsTheProgramDesktopEntryAndIconWithItsDependencies) {
    const QString depends = field("Depends");
    for (const char* p :
         {"libqt6widgets6", "libqt6printsupport6", "libqt6dbus6", "libc6", "qt6-qpa-plugins"}) {
        // Each runtime package must appear in the Depends field.
        EXPECT_TRUE(depends.contains(QLatin1String(p))) << p << " in " << depends.toStdString();
    }
    EXPECT_TRUE(field("Recommends").contains(QLatin1String("glabels-data")));
    EXPECT_TRUE(QFileInfo(q(root_ + "/usr/bin/ledgerly")).isExecutable());
    EXPECT_EQ(desktopFileProblems(root_ + "/usr/share/applications/ledgerly.desktop"), QString());
    for (const char* icon : {"16x16", "48x48", "256x256"}) {
        EXPECT_TRUE(fs::exists(root_ + "/usr/share/icons/hicolor/" + icon + "/apps/ledgerly.png"))
            << icon;
    }
    EXPECT_TRUE(fs::exists(root_ + "/usr/share/icons/hicolor/scalable/apps/ledgerly.svg"));
    EXPECT_TRUE(fs::exists(root_ + "/usr/share/ledgerly/chimes.wav"));
    expectProgramRuns(root_ + "/usr/bin/ledgerly", root_ + "/usr/share/doc/ledgerly/readme.txt",
                      dir_);
}

// What a distribution checks before it takes a package: lintian, with no error and no warning.
TEST_F(DebianPackage, LintianFindsNoErrorOrWarning) {
    // `--fail-on error,warning` makes lintian's exit code reflect warnings too.
    // `--no-tag-display-limit` keeps every report in the output.
    const ProgramRun lintian =
        runProgram(QStringLiteral("lintian"),
                   {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                    QStringLiteral("--no-tag-display-limit"), q(deb_)},
                   QProcessEnvironment::systemEnvironment(), 240000);
    ASSERT_TRUE(lintian.finished) << "lintian did not run (scripts/deps.sh installs it)";
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out.toStdString() << lintian.err.toStdString();
    // Report lines begin with "E: " or "W: "; they are collected so any found are shown together.
    const QStringList reported = lintian.lines().filter(QRegularExpression("^[EW]: "));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    EXPECT_FALSE(field("Maintainer").contains(QLatin1String("localhost")));
    // A newline in Description means an extended description follows the summary line.
    EXPECT_TRUE(field("Description").contains(QLatin1String("\n"))) << "an extended description";
}

// The desktop's ways: the document types, the entry that opens several at once, the metadata
// of software centres, and the manual page with the package's documentation.
TEST_F(DebianPackage, RegistersTheDocumentTypesAndDescribesItself) {
    const std::string entry = readText(root_ + "/usr/share/applications/ledgerly.desktop");
    // `%F` lets the desktop pass several files to one launch.
    EXPECT_NE(entry.find("\nExec=ledgerly %F\n"), std::string::npos) << entry;
    const std::string mime = readText(root_ + "/usr/share/mime/packages/ledgerly.xml");
    for (const char* type : {"application/x-ledgerly-directory", "application/x-ledgerly-glossary",
                             "application/x-ledgerly-reminders"}) {
        // Each document type must be claimed by the desktop entry and defined in the MIME package,
        // with one file pattern each.
        EXPECT_NE(entry.find(type), std::string::npos) << type;
        EXPECT_NE(mime.find(std::string("type=\"") + type + "\""), std::string::npos) << type;
    }
    for (const char* glob : {"*.phn", "*.gls", "*.rem"}) {
        EXPECT_NE(mime.find(std::string("pattern=\"") + glob + "\""), std::string::npos) << glob;
    }
    const ProgramRun metainfo =
        runProgram(QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--no-net"),
                    q(root_ + "/usr/share/metainfo/org.ledgerly.Ledgerly.metainfo.xml")});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString();

    // The manual page reads as one and tells the command line.
    const ProgramRun man =
        runProgram(QStringLiteral("man"), {QStringLiteral("-l"), QStringLiteral("-Tutf8"),
                                           q(root_ + "/usr/share/man/man1/ledgerly.1.gz")});
    QString page = man.out;
    // The formatter marks bold and underline by a character followed by a backspace. Removing each
    // such pair leaves plain text to search.
    page.remove(QRegularExpression(QStringLiteral(".\b")));  // bold and underline
    EXPECT_TRUE(page.contains(QLatin1String("--print-to FILE.pdf DOCUMENT"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("XDG_CONFIG_HOME")));
    const std::string copyright = readText(root_ + "/usr/share/doc/ledgerly/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                              "copyright-format/1.0/\n",
                              0),
              0u);
    EXPECT_TRUE(fs::exists(root_ + "/usr/share/doc/ledgerly/changelog.gz"));
}
