/*
 * Tests how working copies and a document's table and index files are named. nameWorkingCopy
 * raises a caller-held counter before each try, skips any number whose files already exist in the
 * folder, and reserves the chosen number by creating its .TMP file. documentPair, stripExtension
 * and indexPathForTable derive table and index paths from a document or table path. Each test
 * works in its own fresh folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "file_helpers.h"
#include "store/document_files.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::fileExists;
using test::writeFile;

// Each test gets an empty folder, so numbering starts at 0001 unless the test plants files first.
class WorkingCopyNames : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::freshDir("names"); }
    std::string dir_;
};

TEST_F(WorkingCopyNames, CounterIsRaisedBeforeEachNameAcrossKinds) {
    std::uint16_t counter = 0;
    FileSystem& fs = FileSystem::posix();
    WorkingCopyName a = nameWorkingCopy(fs, kPhoneKind, counter, dir_);
    WorkingCopyName b = nameWorkingCopy(fs, kGlossaryKind, counter, dir_);
    WorkingCopyName c = nameWorkingCopy(fs, kReminderKind, counter, dir_);
    EXPECT_EQ(a.tempName, dir_ + "/DTP0001.TMP");
    EXPECT_EQ(a.pair.table, dir_ + "/DTP0001.DTP");
    EXPECT_EQ(a.pair.index, dir_ + "/DTP0001.DPX");
    EXPECT_EQ(b.pair.table, dir_ + "/DTG0002.DTG");
    EXPECT_EQ(b.pair.index, dir_ + "/DTG0002.DGX");
    EXPECT_EQ(c.pair.index, dir_ + "/DTR0003.DRX");
    // Worked: the counter starts at 0 and is raised before each name, so the three kinds get 0001,
    // 0002 and 0003 from one shared counter and it ends at 3.
    EXPECT_EQ(counter, 3);
    // The .TMP name is the reservation; the table and index come with the first entry.
    EXPECT_TRUE(fileExists(a.tempName));
    EXPECT_FALSE(fileExists(a.pair.table));
}

TEST_F(WorkingCopyNames, NamesWhoseFilesExistAreSkippedAndHexWraps) {
    writeFile(dir_ + "/DTP000B.DPX", "left by a crash");
    writeFile(dir_ + "/DTP000C.TMP", "someone else's");
    // From 10 the counter goes to 11 (000B), which is skipped for its .DPX, then 12 (000C),
    // skipped for its .TMP, then 13 (000D), which is taken.
    std::uint16_t counter = 10;
    WorkingCopyName n = nameWorkingCopy(FileSystem::posix(), kPhoneKind, counter, dir_);
    EXPECT_EQ(n.pair.table, dir_ + "/DTP000D.DTP");
    EXPECT_EQ(counter, 13);

    counter = 0xFFFF;  // 16 bits wrap past 0, which GetTempFileName treats differently
    n = nameWorkingCopy(FileSystem::posix(), kPhoneKind, counter, dir_);
    // The expected 0001 shows that raising 0xFFFF passes over zero rather than using it as a name.
    EXPECT_EQ(n.pair.table, dir_ + "/DTP0001.DTP");
}

TEST_F(WorkingCopyNames, TmpDirUnsetFallsBackToTmp) {
    // The value is kept so that TMPDIR can be restored at the end for later tests.
    std::string tmp = std::getenv("TMPDIR");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(tempDirectory(), "/tmp");
    ::setenv("TMPDIR", "", 1);
    // An empty TMPDIR is treated the same as an unset one.
    EXPECT_EQ(tempDirectory(), "/tmp");
    ::setenv("TMPDIR", tmp.c_str(), 1);
}

TEST_F(WorkingCopyNames, APlantedLinkAtANameIsSkippedNeverFollowed) {
    std::string victim = dir_ + "/victim";
    writeFile(victim, "precious");
    // Both numbers are taken by links, one to an existing file and one to a missing one, so the
    // name must land on 0003.
    ASSERT_EQ(::symlink(victim.c_str(), (dir_ + "/DTP0001.TMP").c_str()), 0);
    ASSERT_EQ(::symlink((dir_ + "/nowhere").c_str(), (dir_ + "/DTP0002.DTP").c_str()), 0);
    std::uint16_t counter = 0;
    WorkingCopyName n = nameWorkingCopy(FileSystem::posix(), kPhoneKind, counter, dir_);
    ASSERT_TRUE(n.status.ok());
    EXPECT_EQ(n.pair.table, dir_ + "/DTP0003.DTP");
    // The victim's content is unchanged and no file appears at the link's target, so neither link
    // was written through.
    EXPECT_EQ(test::readFile(victim), "precious");
    EXPECT_FALSE(fileExists(dir_ + "/nowhere"));
}

TEST(DocumentPair, MatchesTableAndIndexBesideTheDocumentInAnyCase) {
    std::string dir = test::freshDir("pair");
    FileSystem& fs = FileSystem::posix();
    // Nothing there yet: upper-case extensions.
    TablePair fresh = documentPair(fs, dir + "/a.phn", kPhoneKind);
    EXPECT_EQ(fresh.table, dir + "/a.DTP");
    EXPECT_EQ(fresh.index, dir + "/a.DPX");

    writeFile(dir + "/A.DTP", "t");
    writeFile(dir + "/a.dpx", "i");
    // Existing files are matched without regard to case, and each separately: the table as A.DTP
    // and the index as a.dpx.
    TablePair found = documentPair(fs, dir + "/a.phn", kPhoneKind);
    EXPECT_EQ(found.table, dir + "/A.DTP");
    EXPECT_EQ(found.index, dir + "/a.dpx");

    // Only the last extension is the document's: a folder named x.phn is not cut.
    EXPECT_EQ(stripExtension("/d/x.phn/list.PHN", ".PHN"), "/d/x.phn/list");
    EXPECT_EQ(stripExtension("/d/x.phn/list", ".PHN"), "/d/x.phn/list");
    // The table's extension is swapped for the kind's index extension, or the index extension is
    // appended when there is none.
    EXPECT_EQ(indexPathForTable("/t/DTG0002.DTG", kGlossaryKind), "/t/DTG0002.DGX");
    EXPECT_EQ(indexPathForTable("/t/plain", kGlossaryKind), "/t/plain.DGX");
}

}  // namespace
}  // namespace ledgerly
