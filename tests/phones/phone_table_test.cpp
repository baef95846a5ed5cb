// The telephone table layer on real table and index files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "phones/phone_query.h"
#include "phones/phone_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace fs = std::filesystem;

// Exercises PhoneTable against real table and index files, in a fresh directory per test. It
// covers creating and reopening, appending, reading, updating, removing, packing, finding by
// RECID, and filling the list with sort options and buildPhoneQuery filters. It also covers
// refusing tables whose fields or bytes don't fit. The fixture builds a new PhoneTable on the same
// path for every call, so each check sees what earlier calls left on disk. fill collects lines
// from fillList's callback and puts descending lists into the order the list shows.
struct Line {
    std::string text;
    // The RECID fillList passes with the line, compared against the ids the tests gave each
    // person.
    std::int32_t recId;
    // Defaulted equality lets whole vectors of lines be compared in one EXPECT_EQ.
    bool operator==(const Line&) const = default;
};

// Lets gtest print a Line readably when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.text << ", " << l.recId << "}";
}

// Only the names and RECID are set; the phones stay empty, so such an entry counts 0 numbers.
PhoneEntry person(std::string first, std::string last, std::string company, std::int32_t recId) {
    PhoneEntry e;
    e.firstName = std::move(first);
    e.lastName = std::move(last);
    e.company = std::move(company);
    e.recId = recId;
    return e;
}

class PhoneTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A directory named after the current test keeps files from one test out of another.
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "/WORK.DTP";
    }

    // ASSERT in a void helper ends only this helper, not the calling test.
    void add(PhoneEntry e) { ASSERT_TRUE(table().append(e).ok()); }

    // The lines a fill gives, in list order (a Z-to-A list reversed as the list shows it).
    std::vector<Line> fill(const std::string& query, const std::string& options = "1100000000",
                           std::vector<std::int32_t>* recNos = nullptr) {
        std::vector<Line> lines;
        // Returning true from the callback lets fillList go on; FillStopsWhenTheListIsFull returns
        // false to stop it.
        const FileStatus status = table().fillList(
            [&](std::string line, std::int32_t recId) {
                lines.push_back({std::move(line), recId});
                return true;
            },
            query, options, {}, recNos);
        EXPECT_TRUE(status.ok()) << status.message;
        // Only a '1' in the second option place is ascending, as phoneListAscending decides; other
        // lists are reversed here so expectations read in displayed order.
        if (options.size() < 2 || options[1] != '1') {
            std::reverse(lines.begin(), lines.end());
        }
        return lines;
    }

    std::vector<std::int32_t> found(const std::string& text, const std::string& fields,
                                    bool matchCase = false, bool beginning = false) {
        std::vector<std::int32_t> ids;
        // The query comes from the same builder the logic tests check, so these cases test the
        // expression against real records.
        for (const Line& l : fill(buildPhoneQuery(text, fields, matchCase, beginning))) {
            ids.push_back(l.recId);
        }
        // Sorted so the result doesn't depend on list order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Returned by value, so each call constructs a fresh PhoneTable on the same path.
    PhoneTable table() const { return PhoneTable(path); }

    std::string dir;
    std::string path;
};

TEST_F(PhoneTableTest, OpenCreatesTableAndIndexThenFindsThem) {
    // The index name is the table name with its extension replaced by, or given, an upper-case
    // DPX.
    EXPECT_EQ(table().indexPath(), dir + "/WORK.DPX");
    EXPECT_EQ(PhoneTable(dir + "/x.dtp").indexPath(), dir + "/x.DPX");
    EXPECT_EQ(PhoneTable(dir + "/plain").indexPath(), dir + "/plain.DPX");
    ASSERT_TRUE(table().open().ok());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(dir + "/WORK.DPX"));
    add(person("ann", "lee", "", 1));
    // Reopening after an append must find the existing files, otherwise the count would not be 1.
    ASSERT_TRUE(table().open().ok());
    EXPECT_EQ(table().count(), 1);

    // The eleven fields in order, and the tag on RECID.
    auto t = engine::Table::open(path);
    ASSERT_TRUE(t);
    const char* names[] = {"LNAME", "FNAME", "COMPANY", "ADDRESS",  "ADDRESSB", "WORK",
                           "FAX",   "HOME",  "RECID",   "NUMPHONE", "NOTES"};
    // These widths bound a round trip: longer text is cut, as AnyBytesSurviveWithinTheWidths shows
    // for FNAME.
    const int widths[] = {30, 30, 30, 500, 500, 20, 20, 20, 12, 5, 2000};
    ASSERT_EQ(t->fieldCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(t->layout().fields()[static_cast<std::size_t>(i)].name, names[i]);
        EXPECT_EQ(t->layout().fields()[static_cast<std::size_t>(i)].length, widths[i]);
    }
    EXPECT_TRUE(t->openIndex(dir + "/WORK.DPX"));
}

TEST_F(PhoneTableTest, AppendRaisesFirstLettersCountsPhonesAndReadsBack) {
    PhoneEntry e = person("ann", "o'neil", "1st co", 1);
    e.fax = "555-0100";
    add(e);
    PhoneEntry all = person("Bo", "éclair", "acme", 2);
    all.homePhone = "1";
    all.workPhone = " ";
    all.fax = "3";
    add(all);

    PhoneEntry read;
    ASSERT_TRUE(table().read(read, 1).ok());
    // append raised the first ASCII letter of each name, while "1st co" keeps its leading digit.
    EXPECT_EQ(read.firstName, "Ann");
    EXPECT_EQ(read.lastName, "O'neil");
    EXPECT_EQ(read.company, "1st co");
    EXPECT_EQ(read.numPhone, 1);
    EXPECT_EQ(read.recId, 1);
    ASSERT_TRUE(table().read(read, 2).ok());
    // An accented first letter isn't raised, the same rule as capitalizeNames.
    EXPECT_EQ(read.lastName, "éclair");
    EXPECT_EQ(read.company, "Acme");
    // Home, blank work and fax are all given, so NUMPHONE is 3.
    EXPECT_EQ(read.numPhone, 3);
    EXPECT_EQ(read.workPhone, "");  // trailing blanks removed on reading
}

TEST_F(PhoneTableTest, AnyBytesSurviveWithinTheWidths) {
    PhoneEntry e = person("Zoë\t\"Q\"", "O'Brien [x]", "日本語株式会社", 9);
    e.homeAddress = "1 Main St\r\nΑθήνα\r\n";
    e.businessAddress = std::string(500, 'b');
    e.notes = std::string(1990, 'n') + "\t'\"[]é";
    e.workPhone = "+1 (555) 010-0199";
    PhoneEntry stored = e;
    add(e);
    PhoneEntry read;
    ASSERT_TRUE(table().read(read, 1).ok());
    // Only the work number is set, so the count read back is 1; every other field must return byte
    // for byte.
    stored.numPhone = 1;
    stored.homeAddress = "1 Main St\r\nΑθήνα\r\n";
    EXPECT_EQ(read, stored);

    // Longer than the field: cut to the width at a character boundary.
    PhoneEntry wide = person(std::string(29, 'a') + "é", "", "", 10);
    add(wide);
    ASSERT_TRUE(table().read(read, 2).ok());
    EXPECT_EQ(read.firstName, "A" + std::string(28, 'a'));
}

TEST_F(PhoneTableTest, ListLinesFollowOrderAndDirection) {
    add(person("Ann", "Lee", "Acme", 1));
    add(person("Bob", "Adams", "Zeta", 2));
    add(person("Cy", "", "", 3));
    add(person("Zero", "Hidden", "", 0));  // RECID 0 is never listed
    // Option 0 lists first-last-company ascending; Cy's empty last name and company still leave
    // two blanks.
    EXPECT_EQ(fill("", "0100000000"),
              (std::vector<Line>{{"Ann Lee Acme", 1}, {"Bob Adams Zeta", 2}, {"Cy  ", 3}}));
    EXPECT_EQ(fill("", "2000000000"),
              (std::vector<Line>{{"Zeta Bob Adams", 2}, {"Acme Ann Lee", 1}, {" Cy ", 3}}));
    EXPECT_EQ(fill("", "1100000000"),
              (std::vector<Line>{{" Cy ", 3}, {"Adams Bob Zeta", 2}, {"Lee Ann Acme", 1}}));
    // An unknown order digit gives empty lines, listed here in record order.
    EXPECT_EQ(fill("", "9100000000"), (std::vector<Line>{{"", 1}, {"", 2}, {"", 3}}));

    std::vector<std::int32_t> recNos;
    // recNos collects the record number of each listed line in list order; the RECID 0 entry,
    // record 4, is absent.
    fill("", "1000000000", &recNos);
    EXPECT_EQ(recNos, (std::vector<std::int32_t>{1, 2, 3}));  // list order: Lee, Adams, Cy
}

TEST_F(PhoneTableTest, FillStopsWhenTheListIsFull) {
    for (int i = 1; i <= 5; ++i) {
        add(person("P" + std::to_string(i), "", "", i));
    }
    int taken = 0;
    std::vector<std::int32_t> recNos;
    std::vector<long> progress;
    // The fourth line is refused, so fillList stops: three record numbers are kept and progress
    // reports 0 to 3 out of 5.
    const FileStatus status =
        table().fillList([&](std::string, std::int32_t) { return ++taken <= 3; }, "", "0100000000",
                         [&](long done, long total) {
                             EXPECT_EQ(total, 5);
                             progress.push_back(done);
                         },
                         &recNos);
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(recNos.size(), 3u);
    EXPECT_EQ(progress, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(PhoneTableTest, DeleteThenPackRenumbers) {
    for (int i = 1; i <= 10; ++i) {
        add(person("P" + std::to_string(i), "", "", i));
    }
    ASSERT_TRUE(table().remove(5).ok());
    EXPECT_EQ(table().count(), 9);
    PhoneEntry read;
    // Before pack the removed record keeps its place, so RECID 6 is still record 6.
    EXPECT_EQ(table().findById(read, 6), 6);
    ASSERT_TRUE(table().table().pack().ok());
    ASSERT_TRUE(table().read(read, 5).ok());
    EXPECT_EQ(read.recId, 6);
    // After pack the records close up, so RECID 6 moves to record 5, and RECID 5 is no longer
    // found.
    EXPECT_EQ(table().findById(read, 6), 5);
    EXPECT_EQ(table().findById(read, 5), 0);
    // Removing an unknown id fails and leaves the count unchanged.
    EXPECT_FALSE(table().remove(42).ok());
    EXPECT_EQ(table().count(), 9);
}

TEST_F(PhoneTableTest, FindByIdLastMatchWinsAndMissLeavesEntry) {
    add(person("First", "", "", 7));
    add(person("Other", "", "", 8));
    add(person("Second", "", "", 7));
    PhoneEntry e;
    // With a repeated RECID the last record holding it wins, record 3.
    EXPECT_EQ(table().findById(e, 7), 3);
    EXPECT_EQ(e.firstName, "Second");
    PhoneEntry untouched = person("Keep", "", "", 99);
    // A miss returns 0 and leaves the passed entry as it was.
    EXPECT_EQ(table().findById(untouched, 12345), 0);
    EXPECT_EQ(untouched.firstName, "Keep");
}

TEST_F(PhoneTableTest, UpdateKeepsRecIdAndRecountsPhones) {
    PhoneEntry e = person("ann", "lee", "", 4);
    e.homePhone = "1";
    add(e);
    PhoneEntry changed = person("zed", "kim", "", 999);
    changed.fax = "2";
    changed.workPhone = "3";
    // update capitalises the passed entry in place, keeps the stored RECID rather than 999, and
    // recounts from the new numbers.
    ASSERT_TRUE(table().update(changed, 1).ok());
    EXPECT_EQ(changed.firstName, "Zed");
    PhoneEntry read;
    ASSERT_TRUE(table().read(read, 1).ok());
    EXPECT_EQ(read.recId, 4);
    EXPECT_EQ(read.firstName, "Zed");
    // Fields left empty in the new entry are cleared, not kept from the old record.
    EXPECT_EQ(read.homePhone, "");
    EXPECT_EQ(read.numPhone, 2);
}

TEST_F(PhoneTableTest, FindQueriesSelectTheRightEntries) {
    PhoneEntry joanne = person("Joanne", "Smith", "", 1);
    joanne.homePhone = "555-1000";
    add(joanne);
    PhoneEntry ann = person("ann", "Adams", "smithy co", 2);
    ann.fax = "1555";
    add(ann);
    add(person("Bob", "O'Brien", "Say \"hi\"", 3));
    add(person("Al", "[x]", "a'b\"c]d", 4));
    PhoneEntry other = person("Carl", "Zed", "", 5);
    other.workPhone = "123";
    add(other);

    // Without match case both "Joanne" and the stored "Ann" contain ann.
    EXPECT_EQ(found("ann", "1000000"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(found("ann", "1000000", true), (std::vector<std::int32_t>{1}));  // "Ann" stored
    EXPECT_EQ(found("Ann", "1000000", true), (std::vector<std::int32_t>{2}));
    // Beginning of word checks the first character: "Ann" and "Al" start with a, "Joanne" doesn't.
    EXPECT_EQ(found("a", "1000000", false, true), (std::vector<std::int32_t>{2, 4}));
    // The phone flag searches HOME, WORK and FAX: "555-1000" and "1555" match, "123" doesn't.
    EXPECT_EQ(found("555", "0001000"), (std::vector<std::int32_t>{1, 2}));
    // Smith matches record 1 by last name and record 2 by its company, joined with .OR.
    EXPECT_EQ(found("smith", "0110000"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(found("o'brien", "0100000"), (std::vector<std::int32_t>{3}));
    // Quotes and brackets in the text go through queryTextLiteral, so each text matches itself
    // exactly.
    EXPECT_EQ(found("\"hi\"", "0010000"), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(found("[x]", "0100000"), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(found("a'b\"c]d", "0010000"), (std::vector<std::int32_t>{4}));
    // The company was stored with its first letter raised, so only the raised form matches with
    // match case on.
    EXPECT_EQ(found("A'b\"c]d", "0010000", true), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(found("a'b\"c]d", "0010000", true), (std::vector<std::int32_t>{}));
    EXPECT_EQ(found("nobody", "1111111"), (std::vector<std::int32_t>{}));
}

// Entries written on Windows hold Windows-1252 bytes beside our UTF-8 ones: a Find sees
// characters, never bytes, in either.
TEST_F(PhoneTableTest, FindSeesCharactersInEitherEncoding) {
    add(person("Élodie", "Müller", "", 1));
    add(person("\xC9lan", "M\xFCller", "", 2));  // Windows-1252
    add(person("Über", "Schmidt", "", 3));
    add(person("Øyvind", "Berg", "", 4));
    add(person("elan", "Ruiz", "", 5));

    // The UTF-8 and Windows-1252 Müller both match: the search compares characters after
    // upper-casing, not bytes.
    EXPECT_EQ(found("müller", "0100000"), (std::vector<std::int32_t>{1, 2}));
    // Match case keeps MÜLLER from matching the stored Müller.
    EXPECT_EQ(found("MÜLLER", "0100000", true), (std::vector<std::int32_t>{}));
    // An accented first letter matches in either encoding, while the unaccented elan does not.
    EXPECT_EQ(found("élan", "1000000", false, true), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(found("Élan", "1000000", true, true), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(found("über", "1000000", false, true), (std::vector<std::int32_t>{3}));
    // A plain e matches only elan; É counts as a different first character.
    EXPECT_EQ(found("e", "1000000", false, true), (std::vector<std::int32_t>{5}));
    // The list shows the Windows-1252 entry as text.
    bool shown = false;
    for (const Line& l : fill("")) {
        shown = shown || (l.recId == 2 && l.text.find("Müller") != std::string::npos);
    }
    EXPECT_TRUE(shown);
}

TEST_F(PhoneTableTest, ForeignOrDamagedTablesAreRefusedAndLeftAlone) {
    // make writes a one-record table of the given fields straight through the engine, bypassing
    // PhoneTable's checks.
    auto make = [&](const std::string& name, std::vector<engine::FieldSpec> fields) {
        const std::string p = dir + "/" + name + ".DTP";
        auto t = engine::Table::create(p, fields);
        EXPECT_TRUE(t);
        t->appendStart();
        t->assign(t->field(fields[0].name), "Keep");
        EXPECT_TRUE(t->append());
        t->close();
        return p;
    };
    const std::string missing = make("MISSING", {{"LNAME", 'C', 30}, {"FNAME", 'C', 30}});
    const auto before = fs::file_size(missing);
    PhoneEntry e = person("A", "", "", 1);
    FileStatus status = PhoneTable(missing).append(e);
    // A table lacking COMPANY and the other fields is refused: the message names the file and the
    // missing field.
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find(missing), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("COMPANY"), std::string::npos) << status.message;
    // The failed append must leave the file untouched.
    EXPECT_EQ(fs::file_size(missing), before);
    // A refused table reports a count of 0 although it holds a record.
    EXPECT_EQ(PhoneTable(missing).count(), 0);

    // A narrower LNAME is read as it is; longer names are cut to its width.
    const std::string narrow = make("NARROW", {{"LNAME", 'C', 5},
                                               {"FNAME", 'C', 30},
                                               {"COMPANY", 'C', 30},
                                               {"ADDRESS", 'C', 500},
                                               {"ADDRESSB", 'C', 500},
                                               {"WORK", 'C', 20},
                                               {"FAX", 'C', 20},
                                               {"HOME", 'C', 20},
                                               {"RECID", 'N', 12},
                                               {"NUMPHONE", 'N', 5},
                                               {"NOTES", 'C', 2000}});
    PhoneEntry longName = person("B", "Abcdefgh", "", 2);
    // A narrower LNAME is accepted, and the value is cut to its 5 bytes on write.
    ASSERT_TRUE(PhoneTable(narrow).append(longName).ok());
    PhoneEntry read;
    ASSERT_TRUE(PhoneTable(narrow).read(read, 2).ok());
    EXPECT_EQ(read.lastName, "Abcde");

    const std::string damaged = dir + "/DAMAGED.DTP";
    // Plain text of 19 bytes, not a table.
    std::ofstream(damaged) << "this is not a table";
    status = PhoneTable(damaged).open();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find(damaged), std::string::npos);
    // The failed open must not rewrite or truncate the file.
    EXPECT_EQ(fs::file_size(damaged), 19u);
    EXPECT_FALSE(PhoneTable(damaged)
                     .fillList([](std::string, std::int32_t) { return true; }, "", "0100000000")
                     .ok());
}

TEST_F(PhoneTableTest, MissingIndexIsCreatedAndReindexSwitchRebuilds) {
    add(person("A", "", "", 1));
    add(person("B", "", "", 2));
    // With the index gone, findById must recreate it before searching.
    fs::remove(dir + "/WORK.DPX");
    PhoneEntry e;
    EXPECT_EQ(table().findById(e, 2), 2);
    EXPECT_TRUE(fs::exists(dir + "/WORK.DPX"));

    // reindexOnOpen is a shared switch, so it is reset right after this open to keep later tests
    // from rebuilding.
    ListTable::reindexOnOpen() = true;
    EXPECT_TRUE(table().open().ok());
    ListTable::reindexOnOpen() = false;
    EXPECT_EQ(table().findById(e, 1), 1);
}

}  // namespace
}  // namespace ledgerly
