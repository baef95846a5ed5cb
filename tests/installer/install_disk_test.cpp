// The install disk laid out by the build, an installation from it whose program then runs from
// the installed files, and the Debian package.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <cstdint>
#include <filesystem>

#include "installer/inf_file.h"
#include "run_program.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace ledgerly::test;

namespace {

const std::string kDisk = LEDGERLY_INSTALL_DISK;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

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
    QProcessEnvironment env = homeIn(dir);
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const std::string pdf = dir + "/readme.pdf";
    const ProgramRun print =
        runProgram(q(program), {QStringLiteral("--print-to"), q(pdf), q(document)}, env);
    EXPECT_EQ(print.exitCode, 0) << print.err.toStdString();
    EXPECT_EQ(readText(pdf).substr(0, 5), "%PDF-");

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(q(program), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_FALSE(p.waitForFinished(3000))
        << "ended with " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
    p.kill();
    p.waitForFinished(5000);
}

}  // namespace

TEST(InstallDisk, HoldsEverythingItsDescriptionNames) {
    for (const char* f : {"ledginst", "ledgerly"}) {
        EXPECT_TRUE(QFileInfo(q(kDisk + "/" + f)).isExecutable()) << f;
    }
    ledgerly::setup::InfFile inf;
    std::string error;
    ASSERT_TRUE(inf.read(kDisk + "/SETUP.INF", &error)) << error;
    ASSERT_NE(inf.section("Files"), nullptr);
    ASSERT_NE(inf.section("DLLFiles"), nullptr);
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
    const double seconds = bytes / 2.0 / rate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 3.0);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(wav, i, 2)))));
    }
    EXPECT_GT(peak, 8000);                      // audible
    EXPECT_LT(peak, 32767);                     // not clipped
    EXPECT_EQ(le(wav, wav.size() - 2, 2), 0u);  // ends at silence
}

TEST(InstallDisk, InstalledProgramStartsFromTheInstalledFiles) {
    const std::string dir = freshDir("disk-install");
    const std::string dest = dir + "/apps/ledgerly";
    const ProgramRun run = runLedginst(dir, {"CONTINUE", "CONTINUE\t" + dest, "CONTINUE"}, {},
                                       homeIn(dir), q(kDisk + "/ledginst"));
    ASSERT_EQ(run.lines().back(), QStringLiteral("dialog 700")) << run.out.toStdString();
    for (const char* f :
         {"ledgerly", "ledgerly.png", "readme.txt", "chimes.wav", "help/index.html"}) {
        EXPECT_EQ(readText(dest + "/" + f), readText(kDisk + "/" + f)) << f;
    }
    EXPECT_EQ(desktopFileProblems(
                  dir + "/home/.local/share/applications/ledgerly-1.0-ledgerly-1.0.desktop"),
              QString());
    expectProgramRuns(dest + "/ledgerly", dest + "/readme.txt", dir);
}

TEST(DebianPackage, HoldsTheProgramDesktopEntryAndIconWithItsDependencies) {
    const std::string dir = freshDir("package");
    const ProgramRun pack = runProgram(
        QStringLiteral(CPACK_PATH),
        {QStringLiteral("--config"), QStringLiteral(CPACK_CONFIG), QStringLiteral("-B"), q(dir)},
        QProcessEnvironment::systemEnvironment(), 240000);
    ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
    std::string deb;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".deb") {
            deb = e.path().string();
        }
    }
    ASSERT_FALSE(deb.empty());

    const ProgramRun depends = runProgram(
        QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), q(deb), QStringLiteral("Depends")});
    for (const char* p : {"libqt6widgets6", "libqt6printsupport6", "libc6", "qt6-qpa-plugins"}) {
        EXPECT_TRUE(depends.out.contains(QLatin1String(p)))
            << p << " in " << depends.out.toStdString();
    }
    const std::string root = dir + "/root";
    ASSERT_EQ(
        runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), q(deb), q(root)}).exitCode,
        0);
    EXPECT_TRUE(QFileInfo(q(root + "/usr/bin/ledgerly")).isExecutable());
    EXPECT_EQ(desktopFileProblems(root + "/usr/share/applications/ledgerly.desktop"), QString());
    for (const char* icon : {"16x16", "48x48", "256x256"}) {
        EXPECT_TRUE(fs::exists(root + "/usr/share/icons/hicolor/" + icon + "/apps/ledgerly.png"))
            << icon;
    }
    EXPECT_TRUE(fs::exists(root + "/usr/share/ledgerly/chimes.wav"));
    expectProgramRuns(root + "/usr/bin/ledgerly", root + "/usr/share/doc/ledgerly/readme.txt", dir);
}
