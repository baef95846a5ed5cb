/*
 * Checks that a telephone directory keeps its entries and its header across save, close and
 * reopen. Each test starts a document with newDocumentFiles or openDocumentFiles and changes
 * entries through a PhoneTable bound to that document. It then writes the .PHN, .DTP and .DPX with
 * saveDocumentFiles and drops the working table with releaseWorkingCopy, so a later open sees only
 * what was saved. Other tests cover an index rebuilt at open and a table stored compressed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::fileExists;
using test::listFolder;
using test::readFile;
using test::writeFile;

// A telephone directory with real entries in the engine's table survives save, close and
// reopen: the header in the .PHN, the entries in the .DTP and .DPX beside it.
class PhoneDocEntries : public ::testing::Test {
protected:
    // Each test gets its own document folder and its own working folder, so listFolder on tmp_
    // sees only this test's leftovers.
    void SetUp() override {
        dir_ = test::freshDir("entries");
        tmp_ = test::freshWorkingFolder();
    }

    // Ids come from the document's counter, so entries added in order get 1, 2, 3. An empty name
    // binds the table to the document's own table. The ASSERT returns only from this helper, so
    // the test goes on after a failed append.
    static void add(CPhoneDoc& doc, const std::string& first, const std::string& last) {
        PhoneEntry e;
        e.firstName = first;
        e.lastName = last;
        e.workPhone = "555-0100";
        e.recId = doc.takeNextRecordId();
        ASSERT_TRUE(PhoneTable(doc, "").append(e).ok());
    }
    // The result of findById is not checked: a miss shows up only as a wrong last name.
    static std::string lastNameOf(CPhoneDoc& doc, std::int32_t recId) {
        PhoneEntry e;
        PhoneTable(doc, "").findById(e, recId);
        return e.lastName;
    }

    std::string dir_;
    std::string tmp_;
    std::uint16_t counter_ = 0;
};

TEST_F(PhoneDocEntries, EntriesAndHeaderSurviveSaveCloseAndReopen) {
    {
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        // Given in lower case but read back after the reopen as "Lovelace", so the last name is
        // stored capitalized.
        add(doc, "Ada", "lovelace");
        add(doc, "Alan", "Turing");
        doc.header().returnAddress = std::string(300, 'R');
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
        EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
        doc.releaseWorkingCopy();
        EXPECT_TRUE(listFolder(tmp_).empty());
    }
    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    EXPECT_EQ(PhoneTable(back, "").count(), 2);
    EXPECT_EQ(lastNameOf(back, 1), "Lovelace");
    EXPECT_EQ(lastNameOf(back, 2), "Turing");
    // Two ids were taken before the save, so the restored counter hands out 3 next.
    EXPECT_EQ(back.nextRecordId(), 3);
    EXPECT_EQ(back.header().returnAddress, std::string(300, 'R'));

    // A change saved again replaces the pair; the third open sees it.
    add(back, "Grace", "Hopper");
    ASSERT_TRUE(back.saveDocumentFiles(dir_ + "/A.PHN").ok());
    back.releaseWorkingCopy();
    CPhoneDoc third;
    ASSERT_TRUE(third.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    EXPECT_EQ(PhoneTable(third, "").count(), 3);
    EXPECT_EQ(lastNameOf(third, 3), "Hopper");
}

// An index found missing or damaged at open is rebuilt once and written beside the document
// (with the document file's permissions), so the next open uses it as it is; a read-only open
// writes nothing beside the document.
TEST_F(PhoneDocEntries, AnIndexRebuiltAtOpenIsWrittenBesideTheDocument) {
    {
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        add(doc, "Ada", "Lovelace");
        add(doc, "Alan", "Turing");
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    }
    const std::string index = dir_ + "/A.DPX";
    // A mode other than the default, so the rebuilt index can be seen to take the document's 0640.
    ASSERT_EQ(::chmod((dir_ + "/A.PHN").c_str(), 0640), 0);
    auto inodeOf = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    // Two rounds: in the first the index is removed entirely, in the second it is replaced by a
    // file that is no index.
    for (const char* damage : {"", "not an index at all"}) {
        SCOPED_TRACE(damage);
        writeFile(index, damage);
        if (*damage == '\0') {
            std::remove(index.c_str());
        }
        {
            CPhoneDoc doc;
            ASSERT_TRUE(doc.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
            EXPECT_EQ(lastNameOf(doc, 2), "Turing");
        }
        {
            // Opening the index straight through the engine proves that the file written beside
            // the table is a real index.
            auto table = engine::Table::open(dir_ + "/A.DTP");
            ASSERT_TRUE(table);
            EXPECT_TRUE(table->openIndex(index));
        }
        struct stat st {};
        ASSERT_EQ(::stat(index.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        const auto written = inodeOf(index);
        CPhoneDoc again;
        ASSERT_TRUE(again.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
        // An unchanged inode shows that the second open used the index as written rather than
        // building it again.
        EXPECT_EQ(inodeOf(index), written);
        EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX"}));
    }
    std::remove(index.c_str());
    CPhoneDoc readOnly;
    // With the index gone again, a read-only open still finds entries but writes no index beside
    // the document.
    ASSERT_TRUE(readOnly.openDocumentFiles(dir_ + "/A.PHN", counter_, /*readOnly=*/true).ok());
    EXPECT_EQ(lastNameOf(readOnly, 1), "Lovelace");
    EXPECT_FALSE(fileExists(index));
}

TEST_F(PhoneDocEntries, ClosingWithoutSavingLeavesTheSavedEntries) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    add(doc, "Ada", "Lovelace");
    ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    // This entry lives only in the working table. Releasing the working copy without a save drops
    // it, so the reopen counts 1.
    add(doc, "Unsaved", "Entry");
    doc.releaseWorkingCopy();

    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    EXPECT_EQ(PhoneTable(back, "").count(), 1);
}

TEST_F(PhoneDocEntries, ATableCompressedByMscompressOpensThroughTheCopy) {
    if (std::system("command -v mscompress >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "mscompress is not installed (scripts/deps.sh installs it)";
    }
    {
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        // Ids run 1 to 40 in order, so id 17 holds "Last16" below.
        for (int i = 0; i < 40; ++i) {
            add(doc, "First" + std::to_string(i), "Last" + std::to_string(i));
        }
        ASSERT_TRUE(doc.saveDocumentFiles(dir_ + "/A.PHN").ok());
    }
    std::string plain = readFile(dir_ + "/A.DTP");
    // mscompress writes A.DTP_ and A.DPX_ beside the plain files, and the next lines copy them
    // over the plain names.
    std::string cmd = "cd '" + dir_ + "' && mscompress A.DTP A.DPX >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Distributed the way setup disks carry them: compressed under the plain names.
    writeFile(dir_ + "/A.DTP", readFile(dir_ + "/A.DTP_"));
    writeFile(dir_ + "/A.DPX", readFile(dir_ + "/A.DPX_"));
    ASSERT_EQ(readFile(dir_ + "/A.DTP").substr(0, 4), "SZDD");

    CPhoneDoc back;
    ASSERT_TRUE(back.openDocumentFiles(dir_ + "/A.PHN", counter_).ok());
    // The working table is the expanded copy, equal to the plain bytes read before compression.
    EXPECT_TRUE(readFile(back.workingTablePath()) == plain);
    EXPECT_EQ(PhoneTable(back, "").count(), 40);
    EXPECT_EQ(lastNameOf(back, 17), "Last16");
}

}  // namespace
}  // namespace ledgerly
