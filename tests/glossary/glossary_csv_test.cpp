// Glossaries to and from CSV on real tables: the dates a file may hold, round trips of awkward
// texts, what an import skips and cuts, and imports that add in place all or nothing.
#include "glossary/glossary_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/text_codec.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Exercises the glossary CSV code against real tables on disk: a date parser that accepts only
// real days from 1900 to 2199 in two layouts, an export whose text is fed straight back into an
// import, and imports that append to a working table pair. The fixture builds source tables with
// make, reads them back with all, and runs imports through a helper that guesses the column
// mapping from the header row as the dialog would. Every import gets the fixed day kToday as
// "today", so rows without a date get a known value, and the fixture's counter and working pair
// are shared by all steps of a test.
constexpr year_month_day kToday{year{2026}, December, day{17}};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    // Gives 0 when stat fails; the test compares inodes before and after an import, and they stay
    // equal only when the same file was written to rather than replaced by a renamed copy.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Leaves recId at its default; make and the import number the entries themselves.
GlossaryEntry entry(std::string title, std::string subject, year_month_day date, std::string text) {
    GlossaryEntry e;
    e.title = std::move(title);
    e.subject = std::move(subject);
    e.date = date;
    e.glossary = std::move(text);
    return e;
}

TEST(GlossaryCsvDate, ReadsIsoAndUsFormsOfRealDaysFrom1900To2199) {
    const struct {
        const char* text;
        std::optional<year_month_day> date;
    } cases[] = {
        {"1993-01-05", year{1993} / January / 5},
        {"2199-12-31", year{2199} / December / 31},
        {"1900-1-1", year{1900} / January / 1},
        {"01/05/1993", year{1993} / January / 5},
        {" 2/29/2000\t", year{2000} / February / 29},
        {"1900-02-29", std::nullopt},  // 1900 is no leap year
        {"1899-12-31", std::nullopt},
        {"2200-01-01", std::nullopt},
        {"31/12/2020", std::nullopt},  // day first
        {"2020-13-01", std::nullopt},
        {"2020-04-31", std::nullopt},
        {"93-01-05", std::nullopt},
        {"2020-01-05T10:00", std::nullopt},
        {"1/5/93", std::nullopt},
        {"2020/01/05", std::nullopt},
        {"", std::nullopt},
    };
    // The streamed text makes a failing case name itself; the cases show that surrounding blanks
    // are trimmed, one-digit months and days pass in the ISO form, and a two-digit year, a time
    // suffix, slashes in ISO order or an empty string give no date.
    for (const auto& c : cases) {
        EXPECT_EQ(glossaryDateFromCsv(c.text), c.date) << c.text;
    }
    // Month and day come out zero-padded, so March 7 becomes 03 and 07.
    EXPECT_EQ(glossaryIsoDate(year{1905} / March / 7), "1905-03-07");
}

class GlossaryCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Each test gets its own directory named after it, so files left by one test never meet
        // another.
        working = {dir + "/WORK.DTG", dir + "/WORK.DGX"};
    }

    void make(const std::string& path, std::vector<GlossaryEntry> entries) {
        GlossaryTable table(path);
        ASSERT_TRUE(table.open().ok());
        // RECIDs start at 1 and follow append order, so record number i holds RECID i, which
        // exportAll relies on.
        std::int32_t id = 0;
        for (GlossaryEntry& e : entries) {
            e.recId = ++id;
            ASSERT_TRUE(table.append(e).ok());
        }
    }

    std::vector<GlossaryEntry> all(const std::string& path) {
        GlossaryTable table(path);
        std::vector<std::int32_t> recNos;
        // Record numbers run from 1 to count inclusive.
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            recNos.push_back(i);
        }
        std::vector<GlossaryEntry> out;
        EXPECT_TRUE(table.readAll(recNos, out).ok());
        return out;
    }

    std::string exportAll(const std::string& path) {
        GlossaryTable table(path);
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            ids.push_back(i);
        }
        std::string out;
        // Both id lists hold 1..count, which is right only because make numbered RECIDs in record
        // order.
        EXPECT_TRUE(buildGlossaryCsv(table, ids, ids, out).ok());
        return out;
    }

    // Imports text with the delimiter and columns guessed from its first row, as the dialog
    // proposes them, or with the columns given.
    ContactImport import(const std::string& bytes, std::int32_t next,
                         std::vector<int> columns = {}) {
        // The delimiter is detected on the decoded text; the first row is read here only to guess
        // the columns.
        const std::string text = csv::decode(bytes);
        CsvMapping mapping{csv::detectDelimiter(text), true, {}};
        std::vector<std::string> header;
        CsvReader(text, mapping.delimiter).next(header);
        mapping.columns = csv::guessColumns(header, glossaryCsvFields());
        // A caller that passes columns first checks that the guess left the fifth column ignored,
        // then overrides it; in the semicolon test this turns the repeated "Definition" header
        // from ignored into a second source for the text.
        if (!columns.empty()) {
            EXPECT_EQ(mapping.columns, (std::vector<int>{0, 1, 2, 3, CsvMapping::kIgnore}));
            mapping.columns = columns;
        }
        return importGlossaryCsv(FileSystem::posix(), text, mapping, working, next, counter,
                                 kToday);
    }

    void expectOnlyWorkingPair() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            // Subdirectories and .csv files are left out; any other file, such as a leftover
            // temporary or backup copy, would make the list longer than the working pair.
            if (e.is_regular_file() && e.path().extension() != ".csv") {
                names.push_back(e.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"WORK.DGX", "WORK.DTG"}));
    }

    std::string dir;
    TablePair working;
    std::uint16_t counter = 0;
};

TEST_F(GlossaryCsvTest, EveryFieldSurvivesExportAndImportInPlace) {
    std::string longText;
    // Characters are added whole, three bytes at a time, so the text never ends in a partial
    // character.
    while (longText.size() + 3 <= 3998) {
        longText += "\xE6\x97\xA5";  // three bytes a character
    }
    longText += "\r\n";  // 4,000 bytes, ending in a line break
    const std::vector<GlossaryEntry> entries = {
        entry("Comma, \"quoted\"; semi", "Tab\there", year{1900} / January / 1,
              "line one\r\n\"two\", three;\r\n\r\nfour"),
        entry("\xD0\x9C\xD0\xB8\xD1\x80", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
              year{2199} / December / 31, longText),
        entry(std::string(40, 'T'), std::string(20, '\xC3') /* bytes of no UTF-8 text */,
              year{2000} / February / 29, std::string(4000, 'x')),
        entry("", "", year{1993} / January / 5, "\xF0\x9F\x93\x9E only a text"),
    };
    // The source table sits in a subdirectory, so expectOnlyWorkingPair, which skips directories,
    // sees only the working pair.
    fs::create_directory(dir + "/from");
    make(dir + "/from/FROM.DTG", entries);
    const std::string csv = exportAll(dir + "/from/FROM.DTG");
    // The header row is 29 bytes: the four field names (24), three commas and CR LF.
    EXPECT_EQ(csv.substr(0, 29), "Title,Subject,Date,Glossary\r\n");
    EXPECT_NE(csv.find(",1900-01-01,"), std::string::npos);

    // The working table already holds RECID 1, so the import must append after it rather than
    // start afresh.
    make(working.table, {entry("Old", "", kToday, "kept")});
    const ino_t before = inodeOf(working.table);
    // With 7 as the next RECID, the four rows take 7 to 10 and the next id becomes 11.
    const ContactImport r = import(csv, 7);
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(importSummaryText(r.summary, "entries"), "4 entries imported, 0 skipped");
    EXPECT_EQ(r.nextRecordId, 11);
    EXPECT_EQ(inodeOf(working.table), before);  // appended in place, not a copy renamed over

    const std::vector<GlossaryEntry> got = all(working.table);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].title, "Old");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The source table is reread on each pass; its entry i gets RECID 7 + i once imported.
        GlossaryEntry expected = all(dir + "/from/FROM.DTG")[i];
        expected.subject = engine::text::toUtf8(expected.subject);  // Windows-1252 read as such
        expected.recId = static_cast<std::int32_t>(7 + i);
        EXPECT_EQ(got[i + 1], expected) << i;
    }
    GlossaryEntry found;
    // RECID 10 is the last imported row, so finding it shows the index was updated along with the
    // table.
    EXPECT_GT(GlossaryTable(working.table).findById(found, 10), 0);  // the index knows them
    expectOnlyWorkingPair();
}

TEST_F(GlossaryCsvTest, ImportReadsOtherNamesAndReportsSkipsAndCuts) {
    make(working.table, {});
    // The stored title keeps 40 bytes: the 38 letters plus the first two-byte character whole, the
    // second dropped, and the leading 't' upper-cased, as "T" + substr(1, 39) below shows.
    std::string title(38, 't');
    title += "\xC3\xA9\xC3\xA9";  // 42 bytes: the cut falls between the two characters
    const ContactImport r = import(
        "\xEF\xBB\xBFTerm;Category;Created;Definition;Definition\r\n"
        "apple;Fruit;01/05/1993;Red;Round\r\n"
        "Pear;;;Green;\r\n"
        "Plum;;31/12/2020;Purple;\r\n"
        ";;;;\r\n"
        "Fig;;2020-02-30;;\r\n" +
            title + ";;2199-12-31;;\r\n",
        1, {0, 1, 2, 3, 3});  // both definitions go to the text
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(importSummaryText(r.summary, "entries"),
              "3 entries imported, 2 skipped\n"
              "2 skipped: the date is not a date from 1900 to 2199 written YYYY-MM-DD or "
              "MM/DD/YYYY (first at line 4).\n"
              "1 value was cut to the field width.");
    const std::vector<GlossaryEntry> got = all(working.table);
    ASSERT_EQ(got.size(), 3u);
    // Both mapped "Definition" values are joined with CR LF in column order, and "apple" is stored
    // as "Apple".
    EXPECT_EQ(got[0],
              (GlossaryEntry{"Apple", "Fruit", year{1993} / January / 5, "Red\r\nRound", 1}));
    EXPECT_EQ(got[1].date, kToday);  // no date: today's
    EXPECT_EQ(got[2].title, "T" + title.substr(1, 39));
    EXPECT_EQ(got[2].recId, 3);
}

TEST_F(GlossaryCsvTest, AFailedImportPutsTheWorkingPairBackByteForByte) {
    // RECIDs 1 and 2 are taken; the byte copies below are what the failed import must restore.
    make(working.table, {entry("Old", "", kToday, "kept"), entry("Older", "", kToday, "")});
    const std::string table = slurp(working.table);
    const std::string index = slurp(working.index);
    // Two rows fit below the largest RECID; the third fails the import after they were written.
    const std::int32_t next = std::numeric_limits<std::int32_t>::max() - 2;
    // With next at INT32_MAX − 2, A and B are written as INT32_MAX − 2 and INT32_MAX − 1 before C
    // fails, so the checks below cover the undoing of real writes.
    const ContactImport r = import("Title\r\nA\r\nB\r\nC\r\nD\r\n", next);
    EXPECT_FALSE(r.status.ok());
    EXPECT_EQ(r.status.message, "The document has used up its record identifiers.");
    // On failure the caller's next RECID comes back as given and the imported count is 0.
    EXPECT_EQ(r.nextRecordId, next);
    EXPECT_EQ(r.summary.imported, 0);
    // The table and index must match the saved bytes exactly, not merely hold the same two
    // entries.
    EXPECT_TRUE(slurp(working.table) == table);
    EXPECT_TRUE(slurp(working.index) == index);
    expectOnlyWorkingPair();
    EXPECT_EQ(all(working.table).size(), 2u);
}

}  // namespace
}  // namespace ledgerly
