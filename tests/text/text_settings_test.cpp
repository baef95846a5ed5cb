// The text defaults and page set-up in the settings file: read at start, only changes written.
#include <gtest/gtest.h>
#include <QFile>

#include "test_env.h"
#include "text/text_settings.h"

using namespace ledgerly;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each name gets a fresh directory holding ledgerly.ini with exactly the given bytes, wrapped in a
// ProfileFile on that path.
ProfileFile profileWith(const std::string& name, const QByteArray& text) {
    const QString path = QString::fromStdString(test::freshDir(name)) + "/ledgerly.ini";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return ProfileFile(path);
}

// TextDefaults::current() is shared between tests, so every test loads first to reset it from its
// own file.
void loadAll(const ProfileFile& p) {
    loadTextSettings(p);
    loadPageSetup(p);
}

void saveAll(ProfileFile& p) {
    // Page setup is saved before the text settings, matching the [PageSetup]-then-[Settings] order
    // expected in the output below.
    savePageSetup(p);
    saveTextSettings(p);
}

}  // namespace

TEST(TextSettings, AFirstRunWithoutChangesWritesNothing) {
    // An empty file loads as tab stops of 32 and a default page setup, and saving those unchanged
    // values leaves the file empty.
    ProfileFile p = profileWith("fresh", "");
    loadAll(p);
    EXPECT_EQ(TextDefaults::current().tabStops, 32);
    EXPECT_EQ(TextDefaults::current().pageSetup, PageSetupValues{});
    saveAll(p);
    EXPECT_EQ(contents(p.path()), "");
}

TEST(TextSettings, OnlyChangedValuesAreWrittenInTheirOrder) {
    ProfileFile p = profileWith("changed", "");
    loadAll(p);
    // d refers to the shared defaults, so the reload below updates the same object that is then
    // checked.
    TextDefaults& d = TextDefaults::current();
    d.pageSetup.footer = "Sheet &p";
    d.tabStops = 16;
    saveAll(p);
    // Sections are created only for the two changed values, and written into the empty file with
    // bare "\n" line ends.
    EXPECT_EQ(contents(p.path()), "[PageSetup]\nFooter=Sheet &p\n\n[Settings]\nTabStops=16\n")
        << contents(p.path()).toStdString();
    loadAll(p);
    EXPECT_EQ(d.pageSetup.footer, "Sheet &p");
    EXPECT_EQ(d.tabStops, 16);
}

TEST(TextSettings, MirrorDisplayFontWritesOnlyAZeroPrinterFontHeight) {
    // The file already holds a bold Courier New print font with CR LF line ends.
    ProfileFile p = profileWith(
        "mirror", "[PrintFont]\r\nHeight=-50\r\nWeight=700\r\nFaceName=Courier New\r\n");
    loadAll(p);
    EXPECT_EQ(TextDefaults::current().printerFont.faceName, "Courier New");
    EXPECT_EQ(TextDefaults::current().printerFont.weight, 700);
    TextDefaults::current().printerFont = LogFont{};
    saveAll(p);
    // Clearing the font rewrites only Height as 0. Weight, FaceName and the CR LF line ends are
    // left as they were.
    EXPECT_EQ(contents(p.path()),
              "[PrintFont]\r\nHeight=0\r\nWeight=700\r\nFaceName=Courier New\r\n");
    loadAll(p);
    // A zero height loads back as a font that is not set.
    EXPECT_FALSE(TextDefaults::current().printerFont.isSet());
}

TEST(TextSettings, DamagedTabStopsGiveTheDefaultAndStayUnwritten) {
    // Negative, zero, too large and non-numeric values each load as the default 32, and saving
    // leaves the damaged file byte-for-byte unchanged.
    for (const char* value : {"-8", "0", "99999", "junk"}) {
        ProfileFile p = profileWith("damaged", QByteArray("[Settings]\r\nTabStops=") + value);
        const QByteArray before = contents(p.path());
        loadAll(p);
        EXPECT_EQ(TextDefaults::current().tabStops, 32) << value;
        saveAll(p);
        EXPECT_EQ(contents(p.path()), before) << value;
    }
}
