/*
 * Tests the INI-style profile file: missing files, sections and keys give the caller's default,
 * and section and key names match regardless of case. Writes replace a key in place, or append it
 * to its section or a new section, while every other line keeps its bytes and line ends. Folders,
 * FIFOs, devices and oversized files read as defaults and are never written. The font helpers from
 * settings_access store a FontDesc per TextFont, write a changed font whole, and read a zero
 * height as no font. Each test uses a fresh folder from test_env and checks exact file bytes after
 * writing.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

#include "platform/settings_access.h"
#include "test_env.h"

using ledgerly::FontDesc;
using ledgerly::ProfileFile;
using ledgerly::settings::readTextFont;
using ledgerly::settings::TextFont;
using ledgerly::settings::writeTextFont;

namespace {

QString pathIn(const std::string& dir) {
    return QString::fromStdString(dir) + "/ledgerly.ini";
}

// A failed ASSERT here returns only from this helper; the calling test goes on running.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file compares equal to "".
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Reading does not create the file; the first write creates the missing sub folder, the section
// header and the key, with LF line ends.
TEST(ProfileFile, MissingFileGivesDefaultsAndCreatesFolderOnWrite) {
    QString path =
        QString::fromStdString(ledgerly::test::freshDir("missing")) + "/sub/ledgerly.ini";
    ProfileFile p(path);
    EXPECT_EQ(p.readInt("Settings", "ShowCmd", 1), 1);
    EXPECT_EQ(p.readString("PageSetup", "Header", "File: &f"), "File: &f");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(p.writeInt("Settings", "ShowCmd", 3));
    EXPECT_EQ(readBytes(path), "[Settings]\nShowCmd=3\n");
}

// The expected path assumes the test environment sets XDG_CONFIG_HOME to the config folder under
// the run folder.
TEST(ProfileFile, SettingsPathFollowsXdgConfigHome) {
    EXPECT_EQ(ProfileFile::settingsPath(),
              QString::fromStdString(ledgerly::test::runDir()) + "/config/ledgerly.ini");
}

// Blanks inside the brackets and around keys and values are dropped, CRLF ends are accepted, lines
// starting with ";" are ignored, and surrounding double quotes are removed.
TEST(ProfileFile, NamesAreCaseInsensitiveAndBlanksIgnored) {
    QString path = pathIn(ledgerly::test::freshDir("case"));
    writeBytes(path, "  [ settings ]\r\n  tabstops = 8 \r\n; TabStops=99\r\nHeader=\"quoted\"\r\n");
    ProfileFile p(path);
    EXPECT_EQ(p.readInt("Settings", "TabStops", 32), 8);
    EXPECT_EQ(p.readInt("SETTINGS", "TABSTOPS", 32), 8);
    EXPECT_EQ(p.readString("Settings", "Header"), "quoted");
    EXPECT_FALSE(p.hasKey("Other", "TabStops"));
}

// An optional sign and the leading digits are read and the rest is ignored. A value with no digits
// gives 0, not the default 123, and overflow saturates at the int limits.
TEST(ProfileFile, ReadIntTakesLeadingNumber) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"12", 12},
                 {"-7", -7},
                 {"+5", 5},
                 {"42abc", 42},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    QString path = pathIn(ledgerly::test::freshDir("ints"));
    for (const Case& c : cases) {
        writeBytes(path, QByteArray("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(ProfileFile(path).readInt("S", "K", 123), c.expected) << c.value;
    }
}

// The replaced line takes the caller's spelling of the key, showcmd. A new key goes after the
// section's last key, before its blank line, and a new section is appended after a blank line; the
// raw bytes in [Other] survive.
TEST(ProfileFile, WriteReplacesInPlaceAndKeepsOtherLines) {
    QString path = pathIn(ledgerly::test::freshDir("inplace"));
    writeBytes(path, "; my notes\n[Settings]\nWordWrap=1\nShowCmd=1\n\n[Other]\nX=\xff\xfe junk\n");
    ProfileFile p(path);
    ASSERT_TRUE(p.writeInt("settings", "showcmd", 3));
    ASSERT_TRUE(p.writeString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,300,400"));
    ASSERT_TRUE(p.writeString("Recent File List", "File1", "/home/a b/x.txt"));
    EXPECT_EQ(readBytes(path),
              "; my notes\n[Settings]\nWordWrap=1\nshowcmd=3\nWindowPos=0,1,-1,-1,-1,-1,10,20,300,"
              "400\n\n[Other]\nX=\xff\xfe junk\n\n[Recent File List]\nFile1=/home/a b/x.txt\n");
    EXPECT_EQ(p.readString("Recent File List", "file1"), "/home/a b/x.txt");
}

// Lines added to a CRLF file also end in CRLF.
TEST(ProfileFile, CrLfFileKeepsItsLineEnds) {
    QString path = pathIn(ledgerly::test::freshDir("crlf"));
    writeBytes(path, "[Settings]\r\nA=1\r\n");
    ProfileFile p(path);
    p.writeInt("Settings", "A", 2);
    p.writeInt("Settings", "B", 3);
    EXPECT_EQ(readBytes(path), "[Settings]\r\nA=2\r\nB=3\r\n");
}

// Line breaks in a written value come back as spaces, so the value stays on one line and cannot
// start a new section.
TEST(ProfileFile, NewlinesInValueCannotAddLines) {
    QString path = pathIn(ledgerly::test::freshDir("newline"));
    ProfileFile p(path);
    p.writeString("PageSetup", "Header", "a\n[Settings]\nShowCmd=3");
    EXPECT_FALSE(p.hasKey("Settings", "ShowCmd"));
    EXPECT_EQ(p.readString("PageSetup", "Header"), "a [Settings] ShowCmd=3");
}

// Values are cut to 259 bytes. The Footer is 258 bytes plus a two-byte character, 260 in all, so
// the whole character is dropped and 258 remain.
TEST(ProfileFile, TextIsCutTo259BytesAtCharacterBoundary) {
    QString path = pathIn(ledgerly::test::freshDir("long"));
    QByteArray huge(1 << 20, 'x');
    writeBytes(path,
               "[PageSetup]\nHeader=" + huge + "\nFooter=" + QByteArray(258, 'y') + "\xc3\xa9\n");
    ProfileFile p(path);
    EXPECT_EQ(p.readString("PageSetup", "Header").size(), 259);
    EXPECT_EQ(p.readString("PageSetup", "Footer"), QString(258, 'y'));
}

TEST(ProfileFile, InvalidUtf8ReadsAsWindows1252) {
    QString path = pathIn(ledgerly::test::freshDir("cp1252"));
    writeBytes(path, "[PageSetup]\nHeader=Caf\xe9 \x80\n");
    EXPECT_EQ(ProfileFile(path).readString("PageSetup", "Header"), QString::fromUtf8("Café €"));
}

// 4096 mixed bytes from a fixed formula: reads give defaults, and a write leaves the original
// bytes as the file's prefix.
TEST(ProfileFile, BinaryJunkGivesDefaultsAndSurvivesAWrite) {
    QString path = pathIn(ledgerly::test::freshDir("junk"));
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) {
        junk.append(static_cast<char>((i * 37 + 11) % 256));
    }
    writeBytes(path, junk);
    ProfileFile p(path);
    EXPECT_EQ(p.readInt("Settings", "TabStops", 32), 32);
    ASSERT_TRUE(p.writeString("Settings", "WindowPos", "x"));
    EXPECT_TRUE(readBytes(path).startsWith(junk));
    EXPECT_EQ(p.readString("Settings", "WindowPos"), "x");
}

// A zero height means no font even though Weight and FaceName are present; the display font, read
// from the Font section, which does not exist here, is empty too.
TEST(ProfileFile, FontStopsAtZeroHeight) {
    QString path = pathIn(ledgerly::test::freshDir("font0"));
    writeBytes(path, "[PrintFont]\nHeight=0\nWeight=700\nFaceName=Arial\n");
    ProfileFile p(path);
    EXPECT_EQ(readTextFont(p, TextFont::Printer), FontDesc{});
    EXPECT_EQ(readTextFont(p, TextFont::Display), FontDesc{});
}

// Face names are cut to 31 characters on the round trip.
TEST(ProfileFile, FontRoundTripCutsFaceName) {
    QString path = pathIn(ledgerly::test::freshDir("font"));
    ProfileFile p(path);
    const FontDesc f{.height = -13,
                     .weight = 700,
                     .italic = 1,
                     .pitchAndFamily = 34,
                     .faceName = QString(40, 'F')};
    writeTextFont(p, TextFont::Display, f, FontDesc{});
    FontDesc back = readTextFont(p, TextFont::Display);
    EXPECT_EQ(back.height, -13);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.pitchAndFamily, 34);
    EXPECT_EQ(back.faceName, QString(31, 'F'));
    EXPECT_TRUE(p.hasKey("Font", "Underline"));  // a changed font is written whole
}

// Every key of the new font is written over the stale Italic and Underline, so the read-back
// equals the chosen font.
TEST(ProfileFile, NewFontOverStaleKeysReadsBackAsWritten) {
    QString path = pathIn(ledgerly::test::freshDir("fontstale"));
    writeBytes(path, "[Font]\nHeight=0\nItalic=1\nUnderline=1\nFaceName=Old Face\n");
    ProfileFile p(path);
    const FontDesc asRead = readTextFont(p, TextFont::Display);
    const FontDesc chosen{.height = -16, .pitchAndFamily = 34, .faceName = "Liberation Sans"};
    writeTextFont(p, TextFont::Display, chosen, asRead);
    EXPECT_EQ(readTextFont(ProfileFile(path), TextFont::Display), chosen);
}

// Writing an empty font over a set one changes only Height to 0; the leftover keys stay but are
// ignored because of the zero height.
TEST(ProfileFile, RemovedFontWritesOnlyHeight) {
    QString path = pathIn(ledgerly::test::freshDir("fontremoved"));
    writeBytes(path, "[PrintFont]\nHeight=40\nWeight=700\nFaceName=Arial\n");
    ProfileFile p(path);
    FontDesc asRead = readTextFont(p, TextFont::Printer);
    writeTextFont(p, TextFont::Printer, FontDesc{}, asRead);
    EXPECT_EQ(readBytes(path), "[PrintFont]\nHeight=0\nWeight=700\nFaceName=Arial\n");
    EXPECT_EQ(readTextFont(p, TextFont::Printer).height, 0);
}

// The IfChanged writes skip values equal to the old ones, so the file is never created.
TEST(ProfileFile, UnchangedValueIsNeverWritten) {
    QString path = pathIn(ledgerly::test::freshDir("unchanged"));
    ProfileFile p(path);
    p.writeStringIfChanged("PageSetup", "Header", "File: &f", "File: &f");
    p.writeIntIfChanged("Settings", "TabStops", 32, 32);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ProfileFile, UnwritablePathReportsFailure) {
    QString dir = QString::fromStdString(ledgerly::test::freshDir("unwritable"));
    ProfileFile p(dir);  // a folder, not a file
    EXPECT_FALSE(p.writeInt("Settings", "ShowCmd", 3));
    EXPECT_EQ(p.readInt("Settings", "ShowCmd", 1), 1);
}

// A FIFO would block a read and /dev/zero never ends. The huge file is kMaxFileBytes of padding
// plus a 22-byte header, over the limit. All three read as defaults and refuse writes; the link
// still points at /dev/zero and the huge file keeps its size.
TEST(ProfileFile, DeviceFifoOrHugeFileReadsAsDefaultsAndIsNeverRewritten) {
    const std::string dir = ledgerly::test::freshDir("ini_odd");
    const QString fifo = QString::fromStdString(dir) + "/fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = QString::fromStdString(dir) + "/zero.ini";
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    const QString huge = QString::fromStdString(dir) + "/huge.ini";
    writeBytes(huge, "[Settings]\nTabStops=8\n" + QByteArray(ProfileFile::kMaxFileBytes, ';'));
    for (const QString& path : {fifo, link, huge}) {
        SCOPED_TRACE(path.toStdString());
        ProfileFile ini(path);
        EXPECT_EQ(ini.readInt("Settings", "TabStops", 32), 32);
        EXPECT_FALSE(ini.writeInt("Settings", "TabStops", 4));
    }
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), "/dev/zero");
    EXPECT_EQ(QFileInfo(huge).size(), ProfileFile::kMaxFileBytes + 22);
}
