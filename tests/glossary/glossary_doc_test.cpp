// The glossary document file (.GLS) with its table pair: its header items byte by byte, save and
// reopen with entries, and damaged files that fail or read within the rules.
#include <gtest/gtest.h>

#include <cstring>

#include "file_helpers.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using namespace std::chrono;
using test::listFolder;
using test::readFile;
using test::writeFile;

// Tests the .GLS document with its .DTG/.DGX pair: a new document's file bytes against a
// hand-built archive, a save, release and reopen that keeps entries and header, and damaged or
// foreign files that either fail as corrupt or open with header values brought back into range.
// New and opened documents work on a working copy in the per-test working folder, which must be
// empty again once releaseWorkingCopy is called. openBytes writes the document and a placeholder
// table beside it and checks that opening leaves both untouched.
class GlossaryDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        tmp_ = test::freshWorkingFolder();
    }

    static void add(CGlossaryDoc& doc, const std::string& title, year_month_day date) {
        GlossaryEntry e;
        e.title = title;
        e.date = date;
        e.glossary = "line one\r\nline two";
        // takeNextRecordId hands out the current id and advances it, so the first add gets 1 and
        // nextRecordId reads 2 afterwards.
        e.recId = doc.takeNextRecordId();
        ASSERT_TRUE(GlossaryTable(doc.workingTablePath()).append(e).ok());
    }

    // Opens bytes as a document; the files on disk must not change.
    FileStatus openBytes(const std::string& bytes, CGlossaryDoc* doc) {
        writeFile(dir_ + "/X.GLS", bytes);
        // The placeholder content is not a real table; the check after opening shows the open does
        // not write to it.
        writeFile(dir_ + "/X.DTG", "table");
        FileStatus st = doc->openDocumentFiles(dir_ + "/X.GLS", counter_);
        EXPECT_EQ(readFile(dir_ + "/X.GLS"), bytes);
        EXPECT_EQ(readFile(dir_ + "/X.DTG"), "table");
        return st;
    }

    std::string dir_;
    std::string tmp_;
    std::uint16_t counter_ = 0;
};

TEST_F(GlossaryDocTest, ANewDocumentWritesTheFifteenItemsWithTheirDefaults) {
    CGlossaryDoc doc;
    // 300 is the dots per inch that sizes the default fonts, as the -50 below shows.
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    EXPECT_EQ(doc.nextRecordId(), 1);
    EXPECT_NE(doc.workingTablePath().find("DTG"), std::string::npos);
    EXPECT_TRUE(doc.workingTablePath().ends_with(".DTG"));
    EXPECT_TRUE(doc.workingIndexPath().ends_with(".DGX"));
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/NEW.GLS").ok());
    const std::string bytes = readFile(dir_ + "/NEW.GLS");

    ArchiveWriter w;
    // The expected file is rebuilt item by item: the leading items of a list document, with next
    // RECID 1 and the default option string, then the label and print settings.
    CListDoc::writeLeadingItems(w, "1.0", 1, doc.creationTime(), "0100000000");
    w.writeI16(0);       // print kind
    w.writeFloat(1.0f);  // label height before width
    w.writeFloat(2.5f);
    w.writeI16(1);
    w.writeI16(1056);
    w.writeText("1111");
    w.writeFloat(0.5f);
    w.writeFloat(0.0f);
    w.writeFloat(0.1f);
    for (int font = 0; font < 2; ++font) {
        // 12 × 300 / 72 = 50 device units.
        w.writeI16(-50);  // 12 points at 300 dots per inch
        w.writeI16(0);
        w.writeU8(0);
        w.writeU8(0);
        w.writeText("Arial");
    }
    EXPECT_EQ(bytes, w.bytes());
    // Neither value is among the bytes written for a font above, yet the new document holds them.
    EXPECT_EQ(doc.header().printFont.charSet, 255);
    EXPECT_EQ(doc.header().secondFont.pitchAndFamily, 0x31);
}

TEST_F(GlossaryDocTest, EntriesAndHeaderSurviveSaveCloseAndReopen) {
    {
        CGlossaryDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        // The title goes in lower case and comes back as "Apple" after reopening.
        add(doc, "apple", 2026y / 12 / 17);
        EXPECT_EQ(doc.nextRecordId(), 2);
        add(doc, "Bread", 1900y / 2 / 28);
        doc.setOptionString("2000000000");
        doc.header().labelFields = "1010";
        doc.header().labelWidth = 3.25f;
        doc.header().printFont.faceName = QStringLiteral("Liberation Serif");
        doc.header().printFont.height = -75;
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/G.GLS").ok());
        // The save writes the document and its two table files under the new base name.
        EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"G.GLS", "G.DTG", "G.DGX"}));
        doc.releaseWorkingCopy();
        EXPECT_TRUE(listFolder(tmp_).empty());
    }
    CGlossaryDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/G.GLS", counter_).ok());
    // The two adds took 1 and 2, so the reopened document resumes at 3.
    EXPECT_EQ(back.nextRecordId(), 3);
    EXPECT_EQ(back.optionString(), "2000000000");
    EXPECT_EQ(back.header().labelFields, "1010");
    EXPECT_EQ(back.header().labelWidth, 3.25f);
    EXPECT_EQ(back.header().printFont.faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(back.header().printFont.height, -75);
    GlossaryEntry e;
    GlossaryTable table(back, "G.GLS");
    ASSERT_GT(table.findById(e, 1), 0);
    EXPECT_EQ(e.title, "Apple");
    EXPECT_EQ(e.date, 2026y / 12 / 17);
    EXPECT_EQ(e.glossary, "line one\r\nline two");
    ASSERT_GT(table.findById(e, 2), 0);
    // 1900-02-28 shows a date in the earliest year survives the table round trip.
    EXPECT_EQ(e.date, 1900y / 2 / 28);
    back.releaseWorkingCopy();
}

TEST_F(GlossaryDocTest, TruncatedHugeAndForeignFilesFailOrReadWithinTheRules) {
    CGlossaryDoc good;
    ASSERT_TRUE(good.newDocumentFiles(counter_, 300).ok());
    // A face name far longer than the reader keeps, a one-character field string and an infinite
    // gap, to see each brought back into range on reading.
    good.header().secondFont.faceName =
        QString(200, QLatin1Char('F'));  // as a foreign writer might
    good.header().labelFields = "1";
    good.header().labelGap = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(good.saveDocumentFiles(dir_ + "/GOOD.GLS").ok());
    good.releaseWorkingCopy();
    const std::string bytes = readFile(dir_ + "/GOOD.GLS");

    // Every proper prefix, from the empty file to one byte short, must be reported as corrupt with
    // the file name in the message.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CGlossaryDoc doc;
        const FileStatus st = openBytes(bytes.substr(0, cut), &doc);
        ASSERT_EQ(st.code, FileStatus::Code::Corrupt) << "cut at " << cut;
        EXPECT_NE(st.message.find("X.GLS"), std::string::npos);
    }
    // 4u << 20 is 4,194,304 bytes of 0xFF, beside 3000 zero bytes; either may fail, but if one
    // opens, the option string must hold 10 characters and the field string 4.
    for (const std::string& foreign : {std::string(4u << 20, '\xFF'), std::string(3000, '\0')}) {
        CGlossaryDoc doc;
        const FileStatus st = openBytes(foreign, &doc);
        if (st.ok()) {
            EXPECT_EQ(doc.optionString().size(), 10u);
            EXPECT_EQ(doc.header().labelFields.size(), 4u);
            doc.releaseWorkingCopy();
        }
    }
    CGlossaryDoc doc;
    ASSERT_TRUE(openBytes(bytes, &doc).ok());
    // The 200-character face name is cut to 31 characters on reading.
    EXPECT_EQ(doc.header().secondFont.faceName, QString(31, QLatin1Char('F')));
    // The one-character field string and the infinite gap fall back to "1111" and 0.1, the values
    // a new document writes.
    EXPECT_EQ(doc.header().labelFields, "1111");
    EXPECT_EQ(doc.header().labelGap, 0.1f);
    doc.releaseWorkingCopy();
    // Neither the failed opens nor the released ones leave files in the working folder.
    EXPECT_TRUE(listFolder(tmp_).empty());
}

}  // namespace
}  // namespace ledgerly
