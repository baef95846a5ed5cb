// The reminder document file: defaults, round trip and damaged files.
#include <gtest/gtest.h>

#include "file_helpers.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::readFile;
using test::writeFile;

// Fixture giving each test its own folder, named after the test, plus a fresh working folder;
// counter_ is handed to every new and open call made within one test.
class ReminderDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        test::freshWorkingFolder();
    }

    std::string dir_;
    std::uint16_t counter_ = 0;
};

TEST_F(ReminderDocTest, NewDocumentDefaults) {
    CReminderDoc doc;
    // New documents here are made with a resolution of 300, and the font heights checked below
    // depend on that number.
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    // The option string starts with a two-character start hour, "07" here; later characters are
    // flags, such as the fourth one that turns shown times on.
    EXPECT_EQ(doc.optionString(), "0711000000");
    EXPECT_EQ(doc.nextRecordId(), 1);
    const ReminderDocHeader& h = doc.header();
    EXPECT_EQ(h.printFormat, 2);
    EXPECT_EQ(h.printLayout, 1144);
    EXPECT_EQ(h.bodyFont.height, -50);
    EXPECT_EQ(h.headingFont.height, -100);
    EXPECT_EQ(h.smallFont.height, -38);  // 9 * 300 / 72 = 37.5, rounded
    EXPECT_EQ(h.smallFont.faceName, "Courier New");
    EXPECT_EQ(h.bodyFont.weight, 400);
    EXPECT_EQ(h.bodyFont.pitchAndFamily, 0x31);
    // Colours pack red in the low byte, so Today's 0xFF0000 is the same value the colour dialog
    // test compares with rgb(0, 0, 255).
    EXPECT_EQ(h.colors.value[ReminderColors::Weekend], 0x00B400u);
    EXPECT_EQ(h.colors.value[ReminderColors::Today], 0xFF0000u);
    EXPECT_EQ(h.colors.value[ReminderColors::HasReminder], 0x0000FFu);
    // The working copy's table sits under a path containing DTR, the same suffix the find tests
    // give their own table file.
    EXPECT_NE(doc.workingTablePath().find("DTR"), std::string::npos);
}

TEST_F(ReminderDocTest, ItemsRoundTripWithLongListsAndTexts) {
    CReminderDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    // This option string has 11 characters; the round trip below shows that only 10 come back.
    doc.setOptionString(" 9110000000");
    ReminderDocHeader& h = doc.header();
    h.printFormat = 3;
    h.printLayout = 1145;
    h.bodyFont.italic = 1;
    h.colors.value[ReminderColors::Weekday] = 0x123456;
    // 300 items, together with item 7's 300-character text, force the long forms that the byte
    // checks below look for.
    for (int i = 0; i < 300; ++i) {
        h.toDoItems.push_back({i * 3, "task " + std::to_string(i)});
    }
    h.toDoItems[7].text = std::string(300, 't');
    // The list mixes small ids with one near the 32-bit limit, so whole 32-bit values must survive
    // the file.
    h.alarmList = {4, 17, 2000000000};
    // A copy taken before saving is what the reopened header must equal, field by field.
    const ReminderDocHeader saved = h;
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/R.REM").ok());

    // Count 300, then the 300-byte text with the 255 escape and a 16-bit length.
    const std::string bytes = readFile(dir_ + "/R.REM");
    // 0xFF marks that a 16-bit length follows; 0x2C 0x01 is 300 with the low byte first, and the
    // 300 t characters come after it.
    const std::string escaped = std::string("\xFF\x2C\x01", 3) + std::string(300, 't');
    EXPECT_NE(bytes.find(escaped), std::string::npos);
    // The to-do count 300 in the same low-byte-first form, followed by four zero bytes.
    EXPECT_NE(bytes.find(std::string("\x2C\x01\x00\x00\x00\x00", 6)), std::string::npos);

    // The first document lets go of its working copy before a second document opens the same file.
    doc.releaseWorkingCopy();
    CReminderDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/R.REM", counter_).ok());
    EXPECT_EQ(back.header(), saved);
    // The 11-character option string comes back cut to its first 10 characters.
    EXPECT_EQ(back.optionString(), " 911000000");
    // atoi skips the leading space, so the two-character hour field " 9" reads as 9.
    EXPECT_EQ(std::atoi(back.optionString().substr(0, 2).c_str()), 9);
}

// A calendar whose index went missing gets it rebuilt once and written beside the document.
TEST_F(ReminderDocTest, AnIndexRebuiltAtOpenIsWrittenBesideTheDocument) {
    {
        // The braces destroy this document before its index file is removed and the calendar is
        // reopened.
        CReminderDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        ReminderRecord r;
        r.text = "Dentist";
        r.start = DateTime{
            CalendarDate{std::chrono::year{2041}, std::chrono::month{3}, std::chrono::day{5}},
            9 * 60};
        r.endMinutes = 10 * 60;
        // On a new document this hands out id 1, which is the id looked up after the reopen.
        r.recId = doc.takeNextRecordId();
        // The record goes straight into the working table, so saving must carry it into R.REM and
        // its index.
        ASSERT_TRUE(ReminderTable(doc.workingTablePath()).append(r).ok());
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/R.REM").ok());
    }
    const std::string index = dir_ + "/R.DRX";
    // R.DRX is the index beside R.REM, and removing it has to succeed before the reopen.
    ASSERT_EQ(std::remove(index.c_str()), 0);
    CReminderDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/R.REM", counter_).ok());
    // Opening rebuilt the index and wrote it out, so the file exists again and is not empty.
    EXPECT_FALSE(readFile(index).empty());
    ReminderRecord found;
    // A result above zero counts as found; the record has to be reached through the rebuilt index.
    EXPECT_GT(ReminderTable(back, "R.REM").findById(found, 1), 0);
    EXPECT_EQ(found.text, "Dentist");
}

TEST_F(ReminderDocTest, TheViewsToDoListIsWhatIsSaved) {
    CReminderDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    doc.header().toDoItems = {{1, "read"}};
    // takeToDoItems moves the list out of the header and leaves the header's list empty.
    std::vector<ToDoItem> shown = doc.takeToDoItems();
    EXPECT_TRUE(doc.header().toDoItems.empty());
    shown.push_back({2, "write"});
    // Once a source is set, saving asks it for the items instead of reading the emptied header, so
    // the item added after the take is saved too.
    doc.setToDoSource([&] { return shown; });
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/T.REM").ok());
    doc.releaseWorkingCopy();
    CReminderDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/T.REM", counter_).ok());
    // Both items come back, which shows that the source, not the header, was written.
    EXPECT_EQ(back.header().toDoItems, shown);
}

// Fixture that saves a known good file with two to-do items, one alarm and a face name, and keeps
// its bytes as the base for damaged copies.
class ReminderDocDamage : public ReminderDocTest {
protected:
    void SetUp() override {
        ReminderDocTest::SetUp();
        CReminderDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        doc.header().toDoItems = {{1, "a"}, {2, "b"}};
        doc.header().alarmList = {3};
        doc.header().bodyFont.faceName = "Arial";
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/GOOD.REM").ok());
        good_ = readFile(dir_ + "/GOOD.REM");
    }

    // Writes the bytes to X.REM and opens them; the check afterwards demands that opening leaves
    // the file's bytes untouched, whether it succeeds or fails.
    FileStatus openBytes(const std::string& bytes, CReminderDoc* doc) {
        writeFile(dir_ + "/X.REM", bytes);
        FileStatus st = doc->openDocumentFiles(dir_ + "/X.REM", counter_);
        EXPECT_EQ(readFile(dir_ + "/X.REM"), bytes);
        return st;
    }

    std::string good_;
};

TEST_F(ReminderDocDamage, EveryTruncationIsTheArchiveError) {
    // Every shorter prefix, from the empty file up to one byte short, has to be rejected as
    // Corrupt.
    for (std::size_t cut = 0; cut < good_.size(); ++cut) {
        CReminderDoc doc;
        const FileStatus st = openBytes(good_.substr(0, cut), &doc);
        ASSERT_EQ(st.code, FileStatus::Code::Corrupt) << "cut at " << cut;
        // A failed open leaves no working table behind, so its path is empty.
        EXPECT_TRUE(doc.workingTablePath().empty());
    }
}

TEST_F(ReminderDocDamage, HugeCountsAndLongFaceNames) {
    // The to-do count says 65,535 items that are not there.
    const std::size_t toDoCount = good_.find(std::string("\x02\x00\x01\x00\x00\x00", 6));
    ASSERT_NE(toDoCount, std::string::npos);
    std::string bytes = good_;
    // Both count bytes set to 0xFF claim 65,535 items in a file far too short to hold them.
    bytes[toDoCount] = '\xFF';
    bytes[toDoCount + 1] = '\xFF';
    CReminderDoc doc;
    EXPECT_EQ(openBytes(bytes, &doc).code, FileStatus::Code::Corrupt);

    // A face name of 40 characters keeps 31; an alarm entry that is no number is dropped, and
    // a reminder named again is pending once.
    CReminderDoc wide;
    ASSERT_TRUE(wide.newDocumentFiles(counter_, 300).ok());
    ArchiveWriter out;
    // The file is built by hand: first the leading items, then header items with a 40-character
    // face name and an empty alarm list.
    CListDoc::writeLeadingItems(out, "1.0", 5, 0, "0711000000");
    ReminderDocHeader h = wide.header();
    h.bodyFont.faceName = QString(40, QLatin1Char('F'));
    h.alarmList.clear();
    CReminderDoc::writeHeaderItems(out, h);
    std::string file = out.bytes();
    file.resize(file.size() - 2);  // the alarm count, written again by hand
    // The new tail holds a count of 5 and five length-prefixed entries, junk, 12, 7, 12 and 12,
    // for 18 bytes in all.
    file += std::string(
        "\x05\x00\x04junk\x02"
        "12\x01"
        "7\x02"
        "12\x02"
        "12",
        18);
    CReminderDoc read;
    // The open succeeds despite the oversized name and the bad alarm entries.
    const FileStatus st = openBytes(file, &read);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(read.header().bodyFont.faceName, QString(31, QLatin1Char('F')));
    // junk is dropped, and the repeated 12 is kept once, leaving 12 then 7 in the order first
    // seen.
    EXPECT_EQ(read.header().alarmList, (std::vector<std::int32_t>{12, 7}));
    EXPECT_EQ(read.header().bodyFont.charSet, 255);
}

}  // namespace
}  // namespace ledgerly
