/*
 * Checks TextWindowSettings against a ProfileFile on a fresh ini path. Load falls back to defaults
 * for missing or damaged values. Save leaves the file alone when nothing changed and otherwise
 * writes only the changed keys.
 */
#include "platform/text_window_settings.h"

#include <gtest/gtest.h>
#include <QFile>

#include "platform/profile_file.h"
#include "test_env.h"

using namespace ledgerly;

namespace {
// A null content creates no file at all, which the defaults test relies on; any other content,
// even empty, is written.
QString iniWith(const char* name, const QByteArray& content) {
    QString path = QString::fromStdString(test::freshDir(name)) + "/ledgerly.ini";
    if (!content.isNull()) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    return path;
}
// Returns empty when the file cannot be opened, so a missing file compares like an empty one.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(TextWindowSettings, DefaultsAndNothingWrittenWhenUnchanged) {
    QString path = iniWith("tws-defaults", QByteArray());
    ProfileFile p(path);
    TextWindowSettings s;
    s.load(p);
    EXPECT_FALSE(s.wordWrap);
    EXPECT_EQ(s.tabStops, 32);
    EXPECT_EQ(s.font.height, 0);
    EXPECT_EQ(s.printFont.faceName, "System");
    s.save(p);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TextWindowSettings, MirrorDisplayFontWritesOnlyPrintFontHeight) {
    QString path =
        iniWith("tws-mirror", "[PrintFont]\nHeight=-40\nWeight=700\nFaceName=Courier New\n");
    ProfileFile p(path);
    TextWindowSettings s;
    s.load(p);
    EXPECT_EQ(s.printFont.faceName, "Courier New");
    // Resetting to defaults writes Height=0 but keeps the Weight and FaceName lines. The reload
    // still reports "System", so with a zero height the stored face is not used.
    s.printFont = FontRecord{};
    s.save(p);
    EXPECT_EQ(bytes(path), "[PrintFont]\nHeight=0\nWeight=700\nFaceName=Courier New\n");
    s.load(p);
    EXPECT_EQ(s.printFont.height, 0);
    EXPECT_EQ(s.printFont.faceName, "System");
}

TEST(TextWindowSettings, DamagedTabStopsReadAsDefaultAndStayUntouched) {
    for (const char* value : {"-4", "0", "65", "junk"}) {
        QByteArray content = QByteArray("[Settings]\nTabStops=") + value + "\n";
        QString path = iniWith("tws-tabs", content);
        ProfileFile p(path);
        TextWindowSettings s;
        s.load(p);
        // Each value is out of range or not a number and reads as 32; since 32 is never changed,
        // save leaves the damaged line as it was.
        EXPECT_EQ(s.tabStops, 32) << value;
        s.save(p);
        EXPECT_EQ(bytes(path), content) << value;
    }
}

TEST(TextWindowSettings, ChangedValuesAreWrittenInOrder) {
    QString path = iniWith("tws-order", QByteArray());
    ProfileFile p(path);
    TextWindowSettings s;
    s.load(p);
    s.wordWrap = true;
    s.tabStops = 16;
    s.font = FontRecord{-13, 400, 0, 0, 49, "Liberation Mono"};
    s.save(p);
    // Keys are written in a fixed order, with a blank line between sections, and the zero fields
    // of the font record get no line.
    EXPECT_EQ(bytes(path),
              "[Settings]\nTabStops=16\nWordWrap=1\n\n[Font]\nHeight=-13\nWeight=400\n"
              "PitchAndFamily=49\nFaceName=Liberation Mono\n");
}
