/*
 * Tests ProgramSettings against profile files in fresh directories: the defaults when the file is
 * missing, no write when nothing changed, only changed values written and in a fixed order, and
 * damaged values read as defaults but left in the file. Each test loads through loadAll, changes
 * the current defaults, saves through saveAll, and compares the file's bytes exactly.
 */
#include "app/program_settings.h"

#include <gtest/gtest.h>
#include <QFile>

#include "platform/profile_file.h"
#include "test_env.h"
#include "text/text_defaults.h"

using namespace ledgerly;

namespace {
// A null content creates no file, so the profile starts missing; any other content, even empty, is
// written first.
QString iniWith(const char* name, const QByteArray& content) {
    QString path = QString::fromStdString(test::freshDir(name)) + "/ledgerly.ini";
    if (!content.isNull()) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    return path;
}
QByteArray bytes(const QString& path) {
    QFile f(path);
    // A missing file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void loadAll(ProgramSettings& s, const ProfileFile& p) {
    s.loadTextSettings(p);
    s.loadPageSetup(p);
}
void saveAll(ProgramSettings& s, ProfileFile& p) {
    // Page set-up is saved before the text settings, which puts [PageSetup] first in the file that
    // ChangedValuesAreWrittenInOrder expects.
    s.savePageSetup(p);
    s.saveTextSettings(p);
}
TextDefaults& defaults() {
    return TextDefaults::current();
}
}  // namespace

TEST(ProgramSettings, DefaultsAndNothingWrittenWhenUnchanged) {
    QString path = iniWith("ps-defaults", QByteArray());
    ProfileFile p(path);
    ProgramSettings s;
    loadAll(s, p);
    EXPECT_FALSE(defaults().wordWrap);
    EXPECT_EQ(defaults().tabStops, 32);
    EXPECT_FALSE(defaults().displayFont.isSet());
    EXPECT_FALSE(defaults().printerFont.isSet());
    EXPECT_EQ(PageSetupValues::current(), PageSetupValues{});
    EXPECT_EQ(PageSetupValues::current().header, "File: &f");
    saveAll(s, p);
    // With nothing changed the file is never created.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ProgramSettings, HeaderChangedBackWritesNothing) {
    QString path = iniWith("ps-header", QByteArray());
    ProfileFile p(path);
    ProgramSettings s;
    loadAll(s, p);
    PageSetupValues::current().header = "Other";
    // Changed and then changed back, the header again equals what was read, so only FooterTime is
    // written.
    PageSetupValues::current().header = "File: &f";
    PageSetupValues::current().footerTime = 1;
    saveAll(s, p);
    EXPECT_EQ(bytes(path), "[PageSetup]\nFooterTime=1\n");
}

TEST(ProgramSettings, MirrorDisplayFontWritesOnlyPrintFontHeight) {
    QString path = iniWith(
        "ps-mirror", "[PrintFont]\nHeight=-40\nWeight=700\nItalic=255\nFaceName=Courier New\n");
    ProfileFile p(path);
    ProgramSettings s;
    loadAll(s, p);
    EXPECT_EQ(defaults().printerFont.faceName, "Courier New");
    EXPECT_TRUE(defaults().printerFont.italic);
    saveAll(s, p);  // nothing changed: the odd Italic=255 stays
    EXPECT_EQ(bytes(path),
              "[PrintFont]\nHeight=-40\nWeight=700\nItalic=255\nFaceName=Courier New\n");
    // Clearing the print font writes only Height=0, and the other keys stay. Reading it back,
    // height 0 means no font.
    defaults().printerFont = FontDesc{};
    saveAll(s, p);
    EXPECT_EQ(bytes(path), "[PrintFont]\nHeight=0\nWeight=700\nItalic=255\nFaceName=Courier New\n");
    loadAll(s, p);
    EXPECT_FALSE(defaults().printerFont.isSet());
}

TEST(ProgramSettings, DamagedValuesReadAsDefaultAndStayUntouched) {
    // Out-of-range and non-numeric values all read as the defaults. Those equal the baseline, so
    // the save leaves the file byte for byte.
    for (const char* value : {"-4", "0", "65", "junk"}) {
        QByteArray content = QByteArray("[Settings]\nTabStops=") + value +
                             "\n[PageSetup]\nHeaderTime=" + value + "\n";
        QString path = iniWith("ps-damaged", content);
        ProfileFile p(path);
        ProgramSettings s;
        loadAll(s, p);
        EXPECT_EQ(defaults().tabStops, 32) << value;
        EXPECT_EQ(PageSetupValues::current().headerTime, 0) << value;
        saveAll(s, p);
        EXPECT_EQ(bytes(path), content) << value;
    }
}

TEST(ProgramSettings, ChangedValuesAreWrittenInOrder) {
    QString path = iniWith("ps-order", QByteArray());
    ProfileFile p(path);
    ProgramSettings s;
    loadAll(s, p);
    defaults().wordWrap = true;
    // 16 lies inside the accepted range of 4 to 64.
    defaults().tabStops = 16;
    FontDesc f;
    f.height = -13;
    f.weight = 400;
    f.pitchAndFamily = 49;
    f.faceName = "Liberation Mono";
    defaults().displayFont = f;
    PageSetupValues::current().header = "Head &p";
    saveAll(s, p);
    // Sections come in save order. A font that is set writes all six of its keys, even where they
    // are zero.
    EXPECT_EQ(bytes(path),
              "[PageSetup]\nHeader=Head &p\n\n[Settings]\nTabStops=16\nWordWrap=1\n\n[Font]\n"
              "Height=-13\nWeight=400\nItalic=0\nUnderline=0\nPitchAndFamily=49\n"
              "FaceName=Liberation Mono\n");
    // A fresh ProgramSettings reads the file back.
    ProgramSettings again;
    loadAll(again, p);
    EXPECT_EQ(defaults().displayFont, f);
    EXPECT_EQ(PageSetupValues::current().header, "Head &p");
}
