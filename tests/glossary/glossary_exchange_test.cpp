// The glossary's exchange files: both export layouts byte for byte, and what an import reads
// back from them, dates included.
#include "glossary/glossary_exchange.h"

#include <gtest/gtest.h>

namespace ledgerly {
namespace {

using namespace std::chrono;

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
    const std::string dos = readDosText(text);
    ImportParser parser(dos, glossaryExchangeFields(), selection, '\t', '\n');
    std::vector<GlossaryEntry> out;
    ImportRecord record;
    while (parser.next(record)) {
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
    EXPECT_EQ(db, "Apple\tFruit\t1\t5\t1993\tRed  and\tround\r\n");

    std::string text;
    appendGlossaryExport(text, e, "1111", true);
    EXPECT_EQ(text, "Apple\r\nFruit\r\nTuesday, January 05, 1993\r\nRed\r\nand\tround\r\n\r\n");

    // Fields keep their order whatever is left out.
    std::string some;
    appendGlossaryExport(some, e, "0110", false);
    appendGlossaryExport(some, e, "1001", true);
    EXPECT_EQ(some, "Fruit\t1\t5\t1993\r\nApple\r\nRed\r\nand\tround\r\n\r\n");
}

TEST(GlossaryExport, LongAndShortDatesAcrossTheYears) {
    EXPECT_EQ(glossaryLongDate(year{1900} / January / 1), "Monday, January 01, 1900");
    EXPECT_EQ(glossaryLongDate(year{2199} / December / 31), "Tuesday, December 31, 2199");
    EXPECT_EQ(glossaryLongDate(year{2040} / February / 29), "Wednesday, February 29, 2040");
    EXPECT_EQ(glossaryShortDate(year{1905} / March / 7), "03/07/1905");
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
    expected.glossary = "Red  round";
    EXPECT_EQ(back[0], expected);
    EXPECT_EQ(back[1], b);
}

TEST(GlossaryImport, DatesAreRaisedAndClampedToValidDays) {
    struct Case {
        const char* values;  // month TAB day TAB year
        year_month_day expected;
    };
    const Case cases[] = {
        {"1\t5\t93", year{1970} / January / 5},       {"0\t0\t1993", year{1993} / January / 1},
        {" +7\t  9xyz\t2001", year{2001} / July / 9}, {"-3\t-1\t-5", year{1970} / January / 1},
        {"13\t40\t1999", year{1999} / December / 31}, {"4\t31\t2000", year{2000} / April / 30},
        {"2\t29\t2100", year{2100} / February / 28},  {"2\t29\t2096", year{2096} / February / 29},
        {"5\t5\t99999999999", year{2199} / May / 5},  {"x\t\t", year{1970} / January / 1},
    };
    for (const Case& c : cases) {
        const auto back = imported(std::string("T\t") + c.values + "\tText\n", "1011");
        ASSERT_EQ(back.size(), 1u) << c.values;
        EXPECT_EQ(back[0].date, c.expected) << c.values;
    }
}

TEST(GlossaryImport, TitleAndDateOnlyLetTheYearTakeTheRest) {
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
    EXPECT_EQ(bad, (std::vector<bool>{false, true}));
    EXPECT_EQ(back[1].title, "B");
    EXPECT_EQ(back[1].subject, "S2");
    EXPECT_EQ(back[1].date, kToday);
    EXPECT_EQ(back[1].glossary, "");
}

}  // namespace
}  // namespace ledgerly
