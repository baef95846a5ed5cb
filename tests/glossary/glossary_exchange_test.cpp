// The glossary's exchange files: both export layouts byte for byte, and what an import reads
// back from them, dates included.
#include "glossary/glossary_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "glossary/glossary_doc.h"
#include "store/document_files.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using namespace std::chrono;

// Tests the glossary's exchange text files: the database layout, one record per line with
// TAB-separated values and the date as month, day and year, and the text layout, one field per
// line with a long date and a blank line after each record. A four-character selection picks
// title, subject, date and text in that order. Imports run the text through readDosText and
// ImportParser with chosen field and record delimiters, and glossaryEntryFromImport turns each
// record into an entry, falling back to kToday for missing or bad dates and flagging bad ones. The
// fixture tests then use real tables: exporting by RECID, importing into a new document, a
// byte-exact round trip, and merging another document into a working pair.
constexpr year_month_day kToday{year{2026}, December, day{17}};

GlossaryEntry entry(std::string title, std::string subject, year_month_day date, std::string text) {
    GlossaryEntry e;
    e.title = std::move(title);
    e.subject = std::move(subject);
    e.date = date;
    e.glossary = std::move(text);
    return e;
}

// The entries of an import of text with the default delimiters (TAB, LF).
std::vector<GlossaryEntry> imported(const std::string& text, const std::string& selection,
                                    std::vector<bool>* bad = nullptr) {
    // The text is read as DOS text first; the parser then splits records on LF and values on TAB
    // and maps them to the selected fields.
    const std::string dos = readDosText(text);
    ImportParser parser(dos, glossaryExchangeFields(), selection, '\t', '\n');
    std::vector<GlossaryEntry> out;
    ImportRecord record;
    while (parser.next(record)) {
        // The same kToday goes to every record, so any record without a usable date gets that day.
        out.push_back(glossaryEntryFromImport(record, kToday));
        if (bad) {
            bad->push_back(record.bad);
        }
    }
    return out;
}

TEST(GlossaryExport, LayoutsAreByteExact) {
    const GlossaryEntry e = entry("Apple", "Fruit", year{1993} / January / 5, "Red\r\nand\tround");
    std::string db;
    appendGlossaryExport(db, e, "1111", false);
    // In the database layout month and day are unpadded, CR LF inside the text becomes two spaces,
    // a TAB inside the text is written as is, and the record ends with CR LF.
    EXPECT_EQ(db, "Apple\tFruit\t1\t5\t1993\tRed  and\tround\r\n");

    std::string text;
    appendGlossaryExport(text, e, "1111", true);
    // In the text layout each field takes its own line, the date is written long with a
    // zero-padded day, the text keeps its CR LF, and an empty line follows the record.
    EXPECT_EQ(text, "Apple\r\nFruit\r\nTuesday, January 05, 1993\r\nRed\r\nand\tround\r\n\r\n");

    // Fields keep their order whatever is left out.
    std::string some;
    appendGlossaryExport(some, e, "0110", false);
    appendGlossaryExport(some, e, "1001", true);
    // "0110" keeps subject and date and "1001" title and text; each call appends one record in its
    // own layout to the same string.
    EXPECT_EQ(some, "Fruit\t1\t5\t1993\r\nApple\r\nRed\r\nand\tround\r\n\r\n");
}

TEST(GlossaryImport, DatabaseExportReadsBackWithLineBreaksAsBlanks) {
    const GlossaryEntry a = entry("Apple", "Fruit", year{1993} / January / 5, "Red\r\nround");
    const GlossaryEntry b = entry("Zebra", "", year{2150} / July / 31, "");
    std::string file;
    appendGlossaryExport(file, a, "1111", false);
    appendGlossaryExport(file, b, "1111", false);
    const auto back = imported(file, "1111");
    ASSERT_EQ(back.size(), 2u);
    GlossaryEntry expected = a;
    // CR LF in the text came back as two spaces, so the line break is lost for good; the entry
    // with empty subject and text comes back equal.
    expected.glossary = "Red  round";
    EXPECT_EQ(back[0], expected);
    EXPECT_EQ(back[1], b);
}

TEST(GlossaryImport, MultiLineTextsSurviveImportExportImport) {
    // TAB between values, "|" between records, CR LF breaks inside the texts.
    const std::string file =
        "Apple\tFruit\r\nRed\t1\t5\t1993\tRed\r\nand round|Pear\t\t2\t6\t1994\tGreen\r\npear|";
    // Because records end at '|', the first subject reads as Fruit, CR LF, Red and the first text
    // as Red, CR LF, and round.
    const std::string dos = readDosText(file);
    ImportParser parser(dos, glossaryExchangeFields(), "1111", '\t', '|');
    std::vector<GlossaryEntry> once;
    for (ImportRecord record; parser.next(record);) {
        ASSERT_FALSE(record.bad);
        once.push_back(glossaryEntryFromImport(record, kToday));
    }
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0].glossary, "Red\r\nand round");

    std::string text;
    for (const GlossaryEntry& e : once) {
        appendGlossaryExport(text, e, "1111", false);
    }
    // Re-exporting in the database layout turns each CR LF into two spaces, so the second import
    // sees one record per line.
    EXPECT_EQ(text,
              "Apple\tFruit  Red\t1\t5\t1993\tRed  and round\r\n"
              "Pear\t\t2\t6\t1994\tGreen  pear\r\n");
    std::vector<bool> bad;
    const auto twice = imported(text, "1111", &bad);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(bad, (std::vector<bool>{false, false}));
    // The two spaces survive the second import, so after one export the values stay stable.
    EXPECT_EQ(twice[0], entry("Apple", "Fruit  Red", year{1993} / January / 5, "Red  and round"));
    EXPECT_EQ(twice[1], entry("Pear", "", year{1994} / February / 6, "Green  pear"));
}

TEST(GlossaryImport, DatesAreKeptAsReadOrMakeTheRecordBad) {
    struct Case {
        const char* values;  // month TAB day TAB year
        year_month_day expected;
        bool bad;
    };
    const Case cases[] = {
        // Every day of 1900 to 2199 stays as it is, 1900 to 1969 included.
        {"1\t1\t1900", year{1900} / January / 1, false},
        {"12\t31\t1969", year{1969} / December / 31, false},
        {"12\t31\t2199", year{2199} / December / 31, false},
        {"2\t29\t2096", year{2096} / February / 29, false},
        {" +7\t  9xyz\t2001", year{2001} / July / 9, false},
        // Blank date values are no date: today's, as for a record that holds none.
        {"\t \t", kToday, false},
        // Out of range or impossible: today's date, and the record is counted as bad.
        {"1\t5\t93", kToday, true},
        {"12\t31\t1899", kToday, true},
        {"1\t1\t2200", kToday, true},
        {"5\t5\t2500", kToday, true},
        {"5\t5\t99999999999", kToday, true},
        {"13\t40\t1999", kToday, true},
        {"2\t30\t2000", kToday, true},
        {"2\t29\t2100", kToday, true},
        {"4\t31\t2000", kToday, true},
        {"0\t0\t1993", kToday, true},
        {"-3\t-1\t-5", kToday, true},
        {"x\t\t", kToday, true},
    };
    // Each case is one record of title, date and text under selection "1011"; the cases show that
    // a leading blank or plus sign is accepted, letters after the digits are ignored, and an
    // eleven-digit year gives a bad record rather than a date.
    for (const Case& c : cases) {
        std::vector<bool> bad;
        const auto back = imported(std::string("T\t") + c.values + "\tText\n", "1011", &bad);
        ASSERT_EQ(back.size(), 1u) << c.values;
        EXPECT_EQ(back[0].date, c.expected) << c.values;
        EXPECT_EQ(bad[0], c.bad) << c.values;
        // The text after the date still lands in its field, so a bad date does not shift the
        // values that follow it.
        EXPECT_EQ(back[0].glossary, "Text") << c.values;
    }
}

TEST(GlossaryImport, TitleAndDateOnlyLetTheYearTakeTheRest) {
    // Selection "1010" maps title and date only; "surplus" and "values" after Apple's year change
    // nothing, and the next line still starts a new record.
    const auto back = imported("Apple\t1\t5\t1993\tsurplus\tvalues\nPear\t2\t6\t1994\n", "1010");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].title, "Apple");
    EXPECT_EQ(back[0].date, year{1993} / January / 5);
    EXPECT_EQ(back[0].subject, "");
    EXPECT_EQ(back[0].glossary, "");
    EXPECT_EQ(back[1].date, year{1994} / February / 6);
}

TEST(GlossaryImport, ShortRecordsAreBadAndALastRecordWithoutDelimiterEndsTheImport) {
    std::vector<bool> bad;
    // The second record stops after its month: bad, the date stays today's. The third holds
    // no field delimiter at all and ends the import.
    const auto back =
        imported("A\tS\t1\t2\t1990\tText\nB\tS2\t3\nC without delimiter\n", "1111", &bad);
    ASSERT_EQ(back.size(), 2u);
    // A is complete and good; B keeps the title and subject it did have.
    EXPECT_EQ(bad, (std::vector<bool>{false, true}));
    EXPECT_EQ(back[1].title, "B");
    EXPECT_EQ(back[1].subject, "S2");
    EXPECT_EQ(back[1].date, kToday);
    EXPECT_EQ(back[1].glossary, "");
}

// Reads a whole file as bytes, so the table before and after a failed merge can be compared
// exactly.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GlossaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // A table at path holding the entries with RECIDs from first up.
    void make(const std::string& path, std::vector<GlossaryEntry> entries, std::int32_t first = 1) {
        GlossaryTable table(path);
        for (GlossaryEntry& e : entries) {
            // RECIDs follow append order from first, so record number i holds RECID first + i − 1.
            e.recId = first++;
            ASSERT_TRUE(table.append(e).ok());
        }
    }

    std::vector<GlossaryEntry> all(const std::string& path) {
        GlossaryTable table(path);
        std::vector<std::int32_t> recNos;
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            recNos.push_back(i);
        }
        std::vector<GlossaryEntry> out;
        EXPECT_TRUE(table.readAll(recNos, out).ok());
        return out;
    }

    std::string dir;
};

TEST_F(GlossaryFilesTest, ExportFollowsTheListRowsAndFindsMovedRecordsByRecId) {
    const std::string t = dir + "/A.DTG";
    make(t, {entry("Apple", "Fruit", year{1993} / January / 5, "Red"),
             entry("Pear", "Fruit", year{2001} / May / 9, "Green")});
    GlossaryTable table(t);
    std::string out;
    // Rows in list order Pear, Apple; the second row's record number is stale.
    ASSERT_TRUE(buildGlossaryExport(table, {2, 1}, {2, 2}, "1010", false, out).ok());
    // Apple is written though its record number 2 points at Pear, so the export finds the record
    // by its RECID; selection "1010" gives title and date only.
    EXPECT_EQ(out, "Pear\t5\t9\t2001\r\nApple\t1\t5\t1993\r\n");
}

TEST_F(GlossaryFilesTest, ImportMakesANewGlossaryDocument) {
    const std::string temp = dir + "/DTG0001.DTG";
    GlossaryTable table(temp);
    ImportCounts counts;
    // The empty line between a and b adds no record and, since b and c still arrive, does not end
    // the import; c stops after its month, so it counts as bad but is still added.
    ASSERT_TRUE(importGlossaryText("a\ts\t1\t5\t1993\tone\n\nb\ts\t2\t6\t1994\ttwo\n"
                                   "c\ts\t3\n",
                                   "1111", '\t', '\n', table, kToday, counts)
                    .ok());
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(counts.bad, 1);

    const std::string path = dir + "/words.gls";
    // The header is built with next RECID 4 (three added plus one), creation time 1000 and 300
    // dpi.
    const std::string header = importedGlossaryHeader("1.0", counts.added + 1, 1000, 300);
    // The temporary pair is saved under the document's name, so the index appears as words.DGX
    // next to words.gls.
    ASSERT_TRUE(saveImportedDocument(FileSystem::posix(), kGlossaryKind, path, header,
                                     {temp, dir + "/DTG0001.DGX"})
                    .ok());
    EXPECT_TRUE(std::filesystem::exists(dir + "/words.DGX"));

    CGlossaryDoc doc;
    std::uint16_t counter = 0;
    ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
    EXPECT_EQ(doc.nextRecordId(), 4);
    EXPECT_EQ(doc.creationTime(), 1000);
    // The default option string, as a new document has it.
    EXPECT_EQ(doc.optionString(), "0100000000");
    // The items and fonts of File > New: 12-point Arial at 300 dpi, not 12 device units.
    CGlossaryDoc fresh;
    ASSERT_TRUE(fresh.newDocumentFiles(counter, 300).ok());
    EXPECT_EQ(doc.header(), fresh.header());
    fresh.releaseWorkingCopy();
    EXPECT_EQ(doc.header().printFont.height, -50);
    EXPECT_EQ(doc.header().printFont.faceName, "Arial");
    // The document needs a working copy before its table path can be read.
    ASSERT_TRUE(doc.makeWorkingCopy().ok());
    const std::vector<GlossaryEntry> got = all(doc.workingTablePath());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].title, "A");  // stored with its first letter upper-cased
    EXPECT_EQ(got[1].glossary, "two");
    EXPECT_EQ(got[2].recId, 3);
    // c was short, so it holds kToday.
    EXPECT_EQ(got[2].date, kToday);
    doc.releaseWorkingCopy();
}

TEST_F(GlossaryFilesTest, DatabaseExportImportRoundTripIsByteExactOverTheWholeRange) {
    const std::vector<GlossaryEntry> entries = {
        entry("Early", "Edge", year{1900} / January / 1, "first day"),
        entry("Sixties", "", year{1969} / December / 31, "kept, not raised"),
        entry("Mid", "S", year{1955} / June / 15, ""),
        entry("Leap", "S", year{2000} / February / 29, "x"),
        entry("Late", "Edge", year{2199} / December / 31, "last day"),
    };
    // The entries cover the first and last allowed days, a leap day and years before 1970, out of
    // date order.
    std::string exported;
    for (const GlossaryEntry& e : entries) {
        appendGlossaryExport(exported, e, "1111", false);
    }
    GlossaryTable table(dir + "/DTG0002.DTG");
    ImportCounts counts;
    ASSERT_TRUE(
        importGlossaryText(readDosText(exported), "1111", '\t', '\n', table, kToday, counts).ok());
    EXPECT_EQ(counts.added, 5);
    EXPECT_EQ(counts.bad, 0);
    std::string again;
    // Passing 1..5 as both lists matches five rows appended in file order.
    ASSERT_TRUE(
        buildGlossaryExport(table, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, "1111", false, again).ok());
    EXPECT_EQ(again, exported);
}

TEST_F(GlossaryFilesTest, ImportCountsRecordsWithImpossibleDatesAsBad) {
    GlossaryTable table(dir + "/DTG0003.DTG");
    ImportCounts counts;
    ASSERT_TRUE(importGlossaryText("a\ts\t1\t5\t1950\tok\nb\ts\t13\t40\t1999\tbad\n"
                                   "c\ts\t2\t30\t2000\tbad\nd\ts\t5\t5\t2500\tbad\n",
                                   "1111", '\t', '\n', table, kToday, counts)
                    .ok());
    // The rows with month 13, February 30 and year 2500 are bad, yet all four are added; bad rows
    // keep their text and get kToday.
    EXPECT_EQ(counts.added, 4);
    EXPECT_EQ(counts.bad, 3);
    const std::vector<GlossaryEntry> got = all(dir + "/DTG0003.DTG");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].date, year{1950} / January / 5);
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i].date, kToday) << got[i].title;
        EXPECT_EQ(got[i].glossary, "bad");
    }
}

TEST_F(GlossaryFilesTest, MergeNumbersFromTheNextIdAndAFailedMergeChangesNothing) {
    const TablePair working{dir + "/WORK.DTG", dir + "/WORK.DGX"};
    make(working.table, {entry("Zed", "", year{1999} / March / 1, "")});
    make(dir + "/OTHER.DTG",
         {entry("a", "", kToday, ""), entry("b", "", kToday, ""), entry("c", "", kToday, "")});
    // OTHER.GLS holds a single byte, and the merge below is given the path in lower case, yet it
    // succeeds and takes the three rows of OTHER.DTG.
    std::ofstream(dir + "/OTHER.GLS") << "x";
    std::uint16_t counter = 0;

    const std::string before = slurp(working.table);
    // A wrong extension and a missing file both fail without touching the working table: the next
    // RECID stays 10 and the table bytes are unchanged.
    for (const std::string& bad : {dir + "/OTHER.txt", dir + "/MISSING.GLS"}) {
        const MergeResult r = mergeGlossaryDocument(FileSystem::posix(), bad, working, 10, counter);
        EXPECT_FALSE(r.status.ok()) << bad;
        EXPECT_EQ(r.nextRecordId, 10);
        EXPECT_EQ(slurp(working.table), before);
    }
    EXPECT_EQ(mergeGlossaryDocument(FileSystem::posix(), dir + "/OTHER.txt", working, 10, counter)
                  .status.message,
              "Must add extension .GLS to file name.");

    const MergeResult r =
        mergeGlossaryDocument(FileSystem::posix(), dir + "/other.gls", working, 10, counter);
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    // The three merged rows take 10, 11 and 12 from the given next id, not the RECIDs they had in
    // their own table, so next becomes 13.
    EXPECT_EQ(r.nextRecordId, 13);
    const std::vector<GlossaryEntry> got = all(working.table);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ((std::vector<std::int32_t>{got[1].recId, got[2].recId, got[3].recId}),
              (std::vector<std::int32_t>{10, 11, 12}));
    GlossaryEntry found;
    EXPECT_GT(GlossaryTable(working.table).findById(found, 12), 0);  // the index knows them
}

}  // namespace
}  // namespace ledgerly
