// Telephone export, import and merge on real tables: byte-exact export files, the import into a
// new directory and the merge into a working copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "phones/phone_doc.h"
#include "phones/phone_exchange.h"
#include "store/document_files.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace fs = std::filesystem;

// Builds an entry from the given fields, leaving every other field at its default.
PhoneEntry entry(std::string first, std::string last, std::string home = {}, std::string work = {},
                 std::string fax = {}, std::string address = {}) {
    PhoneEntry e;
    e.firstName = std::move(first);
    e.lastName = std::move(last);
    e.homePhone = std::move(home);
    e.workPhone = std::move(work);
    e.fax = std::move(fax);
    e.homeAddress = std::move(address);
    return e;
}

// Read in binary, so CR LF pairs reach the comparisons unchanged.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PhoneExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh directory named after it, so tables never carry over between
        // tests.
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // A table at path holding the entries with RECIDs 1 up.
    void make(const std::string& path, std::vector<PhoneEntry> entries) {
        PhoneTable table(path);
        std::int32_t id = 0;
        for (PhoneEntry& e : entries) {
            e.recId = ++id;
            ASSERT_TRUE(table.append(e).ok());
        }
    }

    // Reads every record, 1 to count, in file order.
    std::vector<PhoneEntry> all(const std::string& path) {
        PhoneTable table(path);
        std::vector<std::int32_t> recNos;
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            recNos.push_back(i);
        }
        std::vector<PhoneEntry> out;
        EXPECT_TRUE(table.readAll(recNos, out).ok());
        return out;
    }

    // The entries an import of file (its DOS text) into the table name gives; the counts are
    // checked against added and bad.
    std::vector<PhoneEntry> importAll(const std::string& name, const std::string& file,
                                      const std::string& selection, char field, char record,
                                      long added, long bad = 0) {
        PhoneTable imported(dir + "/" + name);
        ImportCounts counts;
        EXPECT_TRUE(
            importPhoneText(readDosText(file), selection, field, record, imported, counts).ok());
        EXPECT_EQ(counts.added, added);
        EXPECT_EQ(counts.bad, bad);
        return all(imported.dataPath());
    }

    std::string exported(const std::string& path, const std::vector<std::int32_t>& recIds,
                         const std::string& selection, bool asText) {
        PhoneTable table(path);
        // Valid only for tables built by make, where record number and RECID agree.
        std::vector<std::int32_t> recNos(recIds);  // records were added in RECID order
        std::string out;
        EXPECT_TRUE(buildPhoneExport(table, recIds, recNos, selection, asText, out).ok());
        return out;
    }

    std::string dir;
};

// A selection has seven digits: first name, last name, company, phones (home, work, fax), home
// address, business address and notes.
TEST_F(PhoneExchangeTest, ExportLayoutsAreByteExact) {
    const std::string t = dir + "/A.DTP";
    make(t, {entry("anna", "Lee", "555-1", "", "555-3", "1 Main St\r\nSpringfield"),
             entry("Bob", "Ray")});
    // The text layout puts each value on its own line with a blank line after each record, and
    // upper-cases a first letter, so "anna" comes out as "Anna".
    EXPECT_EQ(exported(t, {1, 2}, "1100000", true), "Anna\r\nLee\r\n\r\nBob\r\nRay\r\n\r\n");
    // The list layout joins values with tabs and ends each record with CR LF; empty values still
    // keep their tabs.
    EXPECT_EQ(exported(t, {1, 2}, "0001000", false), "555-1\t\t555-3\r\n\t\t\r\n");
    EXPECT_EQ(exported(t, {1}, "1001100", true),
              "Anna\r\n(H) 555-1\r\n(W) \r\n(F) 555-3\r\n1 Main St\r\nSpringfield\r\n\r\n");
    EXPECT_EQ(exported(t, {1}, "1001100", false),
              "Anna\t555-1\t\t555-3\t1 Main St  Springfield\r\n");
    // List order is the order of the rows given, not of the table.
    EXPECT_EQ(exported(t, {2, 1}, "0100000", false), "Ray\r\nLee\r\n");
}

TEST_F(PhoneExchangeTest, ExportFindsARowWhoseRecordMovedByItsRecId) {
    const std::string t = dir + "/A.DTP";
    make(t, {entry("Anna", "Lee"), entry("Bob", "Ray")});
    PhoneTable table(t);
    std::string out;
    // Record number 1 holds RECID 1, not the RECID 2 asked for, so the export looks the row up by
    // RECID and writes Bob.
    ASSERT_TRUE(buildPhoneExport(table, {2}, {1}, "1000000", false, out).ok());
    EXPECT_EQ(out, "Bob\r\n");
}

TEST_F(PhoneExchangeTest, ExportFileReplacesTheTargetWholeOrNotAtAll) {
    const std::string target = dir + "/out.txt";
    std::ofstream(target) << "old";
    // The existing file is replaced whole by the new content.
    ASSERT_TRUE(writeExportFile(FileSystem::posix(), target, "new\r\n").ok());
    EXPECT_EQ(slurp(target), "new\r\n");
    EXPECT_FALSE(writeExportFile(FileSystem::posix(), dir + "/missing/out.txt", "x").ok());
    // After the failed write the directory holds only out.txt, so neither call left a partial or
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PhoneExchangeTest, DatabaseExportImportsBackIntoANewDirectory) {
    const std::string source = dir + "/S.DTP";
    make(source, {entry("Anna", "Lee", "555-1", "", "555-3", "1 Main St\r\nSpringfield"),
                  entry("Bob", "Ray", "", "777", "")});
    // The list export turns Anna's address break into two spaces, which the import keeps as they
    // are.
    const std::string text = exported(source, {1, 2}, "1101100", false);

    const std::vector<PhoneEntry> got = importAll("TMP.DTP", text, "1101100", '\t', '\n', 2);
    ASSERT_EQ(got.size(), 2u);
    PhoneEntry anna = entry("Anna", "Lee", "555-1", "", "555-3", "1 Main St  Springfield");
    anna.recId = 1;
    // The imported entry also carries numPhone 2, matching Anna's two non-empty numbers, home and
    // fax.
    anna.numPhone = 2;
    EXPECT_EQ(got[0], anna);
    EXPECT_EQ(got[1].workPhone, "777");
    EXPECT_EQ(got[1].recId, 2);
}

TEST_F(PhoneExchangeTest, MultiLineValuesSurviveImportExportImport) {
    // Every field, TAB between values and "|" between records; the values hold CR LF breaks.
    const std::string file =
        "anna\tLee\tAcme\r\nLtd\t555-1\t555-2\t555-3\t1 Main St\r\nSpringfield\t"
        "PO Box 9\r\nCapital\tcall\r\nafter six|"
        "bob\tRay\tInc\t\t777\t\tHome\r\nTown\tWork\r\nCity\tnote|";
    const std::vector<PhoneEntry> once = importAll("ONE.DTP", file, "1111111", '\t', '|', 2);
    ASSERT_EQ(once.size(), 2u);
    // Line breaks within a value are stored as CR LF.
    EXPECT_EQ(once[0].company, "Acme\r\nLtd");  // stored as the record dialog stores it
    EXPECT_EQ(once[0].notes, "call\r\nafter six");

    const std::string text = exported(dir + "/ONE.DTP", {1, 2}, "1111111", false);
    EXPECT_EQ(text,
              "Anna\tLee\tAcme  Ltd\t555-1\t555-2\t555-3\t1 Main St  Springfield\t"
              "PO Box 9  Capital\tcall  after six\r\n"
              "Bob\tRay\tInc\t\t777\t\tHome  Town\tWork  City\tnote\r\n");

    // The list export now has its breaks as two spaces, so the second import must match the first
    // with CR LF replaced by two spaces in the four fields that can hold several lines.
    const std::vector<PhoneEntry> twice = importAll("TWO.DTP", text, "1111111", '\t', '\n', 2);
    ASSERT_EQ(twice.size(), 2u);
    for (std::size_t i = 0; i < twice.size(); ++i) {
        PhoneEntry expected = once[i];
        for (std::string* v : {&expected.company, &expected.homeAddress, &expected.businessAddress,
                               &expected.notes}) {
            for (std::size_t at; (at = v->find("\r\n")) != std::string::npos;) {
                v->replace(at, 2, "  ");
            }
        }
        EXPECT_EQ(twice[i], expected) << i;
    }
}

TEST_F(PhoneExchangeTest, ImportCountsShortRecordsAsAddedAndBad) {
    PhoneTable imported(dir + "/TMP.DTP");
    ImportCounts counts;
    ASSERT_TRUE(
        importPhoneText("anna\tlee\n\nbob\n", "1100000", '\t', '\n', imported, counts).ok());
    // "bob" has no field delimiter: as a later record it ends the import.
    EXPECT_EQ(counts.added, 1);
    PhoneTable second(dir + "/TMP2.DTP");
    // As the first record, "bob" is still added but also counted as bad.
    ASSERT_TRUE(importPhoneText("bob\nanna\tlee\n", "1100000", '\t', '\n', second, counts).ok());
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.bad, 1);
    const std::vector<PhoneEntry> got = all(dir + "/TMP2.DTP");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].firstName, "Bob");  // the first letter upper-cased as by every append
    EXPECT_EQ(got[0].lastName, "");
}

TEST_F(PhoneExchangeTest, EmptyImportMakesAnEmptyDirectoryThatOpens) {
    PhoneTable imported(dir + "/TMP.DTP");
    ImportCounts counts;
    // Input with only empty lines adds nothing but still creates the table and its index file.
    ASSERT_TRUE(importPhoneText("\n\n", "1101000", '\t', '\n', imported, counts).ok());
    EXPECT_EQ(counts.added, 0);
    EXPECT_TRUE(fs::exists(dir + "/TMP.DTP"));
    EXPECT_TRUE(fs::exists(dir + "/TMP.DPX"));
}

TEST_F(PhoneExchangeTest, ImportedDirectoryOpensWithItsHeaderAndEntries) {
    make(dir + "/TMP.DTP", {entry("Anna", "Lee"), entry("Bob", "Ray")});
    const std::string path = dir + "/new.phn";
    // The header is built with next RECID 3, a creation time and 300 dpi; the table pair is saved
    // beside the .phn under its stem, as new.DTP and new.DPX.
    ASSERT_TRUE(saveImportedDirectory(FileSystem::posix(), path,
                                      importedPhoneHeader("1.0", 3, 1000000, 300),
                                      {dir + "/TMP.DTP", dir + "/TMP.DPX"})
                    .ok());
    EXPECT_TRUE(fs::exists(dir + "/new.DTP"));
    EXPECT_TRUE(fs::exists(dir + "/new.DPX"));

    CPhoneDoc doc;
    std::uint16_t counter = 0;
    ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
    EXPECT_EQ(doc.nextRecordId(), 3);
    EXPECT_EQ(doc.creationTime(), 1000000);
    EXPECT_EQ(doc.optionString(), "0100000000");
    EXPECT_EQ(doc.header().labelWidth, 3.5f);
    EXPECT_EQ(doc.header().returnAddress, "Type here your return address.");
    EXPECT_EQ(doc.header().dialSettings, "0101001104300");
    // The items and fonts of File > New: 12-point Arial at 300 dpi, not 12 device units.
    CPhoneDoc fresh;
    ASSERT_TRUE(fresh.newDocumentFiles(counter, 300).ok());
    // Apart from these values, the imported header equals the one File > New builds.
    EXPECT_EQ(doc.header(), fresh.header());
    fresh.releaseWorkingCopy();
    // 12 points at 300 dpi is 12 × 300 / 72 = 50 device units, given negative as a character
    // height.
    EXPECT_EQ(doc.header().printerFont.height, -50);
    EXPECT_EQ(doc.header().returnAddressFont.faceName, "Arial");
    // The entries are read through a working copy made from the saved pair.
    ASSERT_TRUE(doc.makeWorkingCopy().ok());
    EXPECT_EQ(all(doc.workingTablePath()).size(), 2u);
    doc.releaseWorkingCopy();
}

class PhoneMergeTest : public PhoneExchangeTest {
protected:
    // Each merge test starts with a working table holding one entry, Zed.
    void SetUp() override {
        PhoneExchangeTest::SetUp();
        working = {dir + "/WORK.DTP", dir + "/WORK.DPX"};
        make(working.table, {entry("Zed", "Old")});
    }

    // 10 is the next RECID given to the merge unless a test passes another.
    MergeResult merge(const std::string& path, std::int32_t next = 10) {
        std::uint16_t counter = 0;
        return mergePhoneDirectory(FileSystem::posix(), path, working, next, counter);
    }

    TablePair working;
};

TEST_F(PhoneMergeTest, MergedEntriesTakeRecIdsFromTheNextIdentifier) {
    fs::create_directory(dir + "/src");
    make(dir + "/src/OTHER.DTP", {entry("a", "A"), entry("b", "B"), entry("c", "C")});
    std::ofstream(dir + "/src/other.phn") << "x";
    const std::string before = slurp(dir + "/src/OTHER.DTP");

    const MergeResult r = merge(dir + "/src/other.phn");  // lower case finds OTHER.DTP
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    // Three merged entries take RECIDs 10, 11 and 12, leaving 13 as the next.
    EXPECT_EQ(r.nextRecordId, 13);
    EXPECT_EQ(r.merged, 3);
    const std::vector<PhoneEntry> got = all(working.table);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].firstName, "A");
    EXPECT_EQ((std::vector<std::int32_t>{got[1].recId, got[2].recId, got[3].recId}),
              (std::vector<std::int32_t>{10, 11, 12}));
    PhoneEntry found;
    EXPECT_GT(PhoneTable(working.table).findById(found, 12), 0);  // the index knows them
    // The source table is read, never written.
    EXPECT_EQ(slurp(dir + "/src/OTHER.DTP"), before);
    // The copy it worked on is gone from beside the working pair.
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_TRUE(e.path().filename() == "WORK.DTP" || e.path().filename() == "WORK.DPX" ||
                    e.path().filename() == "src")
            << e.path();
    }
}

TEST_F(PhoneMergeTest, BadSourcesMergeNothingAndLeaveTheWorkingCopy) {
    // Each case must leave the working table byte for byte as it was.
    const std::string before = slurp(working.table);
    std::ofstream(dir + "/DAMAGED.DTP") << "not a table at all";
    std::ofstream(dir + "/DAMAGED.PHN") << "x";
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir + "/a.txt", kMustAddPhn},
        {dir + "/NOTABLE.PHN", "NOTABLE.DTP"},
        {dir + "/DAMAGED.PHN", "DAMAGED.PHN"},
    };
    for (const auto& c : cases) {
        const MergeResult r = merge(c.path);
        EXPECT_FALSE(r.status.ok()) << c.path;
        EXPECT_NE(r.status.message.find(c.message), std::string::npos) << r.status.message;
        // A failed merge leaves the next RECID where it was.
        EXPECT_EQ(r.nextRecordId, 10);
        EXPECT_EQ(slurp(working.table), before);
    }
}

}  // namespace
}  // namespace ledgerly
