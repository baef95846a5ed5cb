// The glossary table layer on real table and index files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "glossary/glossary_date_choice.h"
#include "glossary/glossary_list_line.h"
#include "glossary/glossary_query.h"
#include "glossary/glossary_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using namespace std::chrono;

// One list row as the fill callback reports it, the formatted line and its RECID; the defaulted
// equality lets whole vectors of rows be compared in one EXPECT_EQ.
struct Line {
    std::string text;
    std::int32_t recId;
    bool operator==(const Line&) const = default;
};

// Lets gtest print a mismatched row as {text, recId} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.text << ", " << l.recId << "}";
}

// A table of another kind.
constexpr TableField kOtherFields[] = {{"NAME", 'C', 20}, {"RECID", 'N', 12}};
constexpr TableTag kOtherTags[] = {{"ID_TAG", "RECID"}};
// A layout with only NAME and RECID, so a file created with it has none of the glossary fields;
// the tests use it to check that opening and merging refuse such a file.
constexpr TableLayout kOtherLayout{kOtherFields, kOtherTags, "word table"};
ListTable otherTable(const std::string& path) {
    return ListTable(kOtherLayout, path, path + ".idx", path);
}

// Unlike the printout tests' helper, this one sets every field, including the RECID the list
// reports, and leaves the text empty unless one is given.
GlossaryEntry entry(std::string title, std::string subject, year_month_day date, std::int32_t recId,
                    std::string text = "") {
    GlossaryEntry e;
    e.title = std::move(title);
    e.subject = std::move(subject);
    e.date = date;
    e.glossary = std::move(text);
    e.recId = recId;
    return e;
}

// Each test gets its own fresh directory named after the test, so records written by one test
// never show up in another.
class GlossaryTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "/WORK.DTG";
    }

    void add(GlossaryEntry e) { ASSERT_TRUE(table().append(e).ok()); }

    // The lines as the list shows them (a Z-to-A fill is reversed by the list).
    std::vector<Line> fill(const std::string& query, const std::string& options = "0100000000") {
        std::vector<Line> lines;
        const FileStatus status = table().fillList(
            [&](std::string line, std::int32_t recId) {
                lines.push_back({std::move(line), recId});
                return true;
            },
            query, options);
        EXPECT_TRUE(status.ok()) << status.message;
        // The second option character picks the direction ("01" is ascending, "00" and a
        // one-character string are not); reversing here makes a Z-to-A fill come back in the order
        // the list displays.
        if (!glossaryListAscending(options)) {
            std::reverse(lines.begin(), lines.end());
        }
        return lines;
    }

    // A new GlossaryTable is built on the same path at every call, so each check reads what is on
    // disk rather than the state kept by one object.
    GlossaryTable table() const { return GlossaryTable(path); }

    std::string dir;
    std::string path;
};

// The first option character picks the field order; blanks padding title and subject are dropped,
// and the list date is rewritten from " 1/ 5/1993" to "01/05/1993". An unknown order, or no
// options at all, gives an empty line.
TEST(GlossaryListLine, OrdersDatesAndBlanks) {
    struct Case {
        const char* options;
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"0100000000", " 1/ 5/1993", "Apple Fruit 01/05/1993"},
        {"1100000000", " 1/ 5/1993", "Fruit Apple 01/05/1993"},
        {"2000000000", "12/31/2026", "12/31/2026 Apple Fruit"},
        {"3100000000", " 1/ 5/1993", "01/05/1993 Fruit Apple"},
        // Only the first eight characters lose their blanks.
        {"0100000000", " 0/ 0/   0", "Apple Fruit 00/00/00 0"},
        {"9100000000", " 1/ 5/1993", ""},
        {"", " 1/ 5/1993", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGlossaryListItem("Apple  ", "Fruit ", c.date, c.options), c.line)
            << c.options;
    }
    // Month and day are padded to two places with a blank, not a zero, so the list formatter is
    // what turns these blanks into zeros.
    EXPECT_EQ(glossaryListDate(1993y / 1 / 5), " 1/ 5/1993");
    EXPECT_EQ(glossarySortExpression("2"), "DTOS(THEDATE)+TITLE+SUBJECT");
    EXPECT_EQ(glossarySortExpression("x"), "");
    EXPECT_TRUE(glossaryListAscending("01"));
    EXPECT_FALSE(glossaryListAscending("00"));
    EXPECT_FALSE(glossaryListAscending("0"));
}

TEST(GlossaryDates, DigitsAndLongFormsOverTheWholeRange) {
    EXPECT_EQ(glossaryDateDigits(1993y / 1 / 5), "19930105");
    EXPECT_EQ(glossaryDateDigits(2199y / 12 / 31), "21991231");
    EXPECT_EQ(glossaryDateDigits(1900y / 1 / 1), "19000101");
    // Eight digits are split into year, month and day without checking them: 2026 is no leap year,
    // yet 02/29 comes back unchanged.
    EXPECT_EQ(glossaryDateFromDigits("20260229"), year{2026} / 2 / 29);  // kept, not a valid date
    EXPECT_EQ(glossaryDateFromDigits(""), year_month_day{});
    EXPECT_EQ(glossaryLongDate(1993y / 1 / 5), "Tuesday, January 05, 1993");
    EXPECT_EQ(glossaryLongDate(2199y / 12 / 31), "Tuesday, December 31, 2199");
    EXPECT_EQ(glossaryLongDate(1900y / 1 / 1), "Monday, January 01, 1900");
    // A month of 13 or an all-zero date has no long form, so an empty string is returned.
    EXPECT_EQ(glossaryLongDate(glossaryDateFromDigits("20261340")), "");
    EXPECT_EQ(glossaryLongDate(glossaryDateFromDigits("00000000")), "");
}

TEST(GlossaryDates, TodayIsTheProgramsClock) {
    // The injected clock gives 23:59 on 4 March 2150; glossaryToday must take only its date part.
    setLocalClock([] { return makeDateTime(*makeDate(2150, 3, 4), 23, 59); });
    EXPECT_EQ(glossaryToday(), 2150y / 3 / 4);
    // Cleared so the fixed clock does not leak into later tests.
    setLocalClock({});
}

TEST_F(GlossaryTableTest, OpenCreatesTheFiveFieldsAndTheIdTag) {
    ASSERT_TRUE(table().open().ok());
    // The index path keeps the table's stem and swaps its extension for "DGX": "notes.dtg" gives
    // "notes.DGX".
    EXPECT_EQ(table().indexPath(), dir + "/WORK.DGX");
    EXPECT_EQ(GlossaryTable(dir + "/notes.dtg").indexPath(), dir + "/notes.DGX");
    engine::Status st;
    auto t = engine::Table::open(path, &st);
    ASSERT_TRUE(t) << st.message;
    const char* names[] = {"TITLE", "SUBJECT", "THEDATE", "GLOSSARY", "RECID"};
    const char types[] = {'C', 'C', 'D', 'C', 'N'};
    const int widths[] = {40, 40, 8, 4000, 12};
    ASSERT_EQ(t->fieldCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const engine::FieldInfo& f = t->fieldInfo(engine::Field(i));
        EXPECT_EQ(f.name, names[i]);
        EXPECT_EQ(f.type, types[i]);
        EXPECT_EQ(f.length, widths[i]);
    }
    ASSERT_TRUE(t->openIndex(dir + "/WORK.DGX"));
}

// A file of another layout is refused with a message naming the missing TITLE field; it still
// opens as its own kind afterwards, so the failed open left it unchanged.
TEST_F(GlossaryTableTest, ATableOfAnotherLayoutIsRefusedAndLeftAlone) {
    ASSERT_TRUE(otherTable(path).open().ok());
    const FileStatus st = table().open();
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message.find("TITLE"), std::string::npos) << st.message;
    EXPECT_TRUE(otherTable(path).open().ok());
}

// Only a leading a-z letter is raised: "apple" becomes "Apple", while "élan" and "1st" keep their
// first character.
TEST_F(GlossaryTableTest, WritesCapitalizeTitleAndSubjectOnlyForAToZ) {
    GlossaryEntry e = entry("apple", "élan", 2026y / 12 / 17, 1);
    add(e);
    add(entry("1st", "Élan", 2026y / 12 / 17, 2));
    GlossaryEntry back;
    // findById returns the record number of the entry with that RECID, or 0 when there is none, as
    // the check after the delete shows.
    ASSERT_EQ(table().findById(back, 1), 1);
    EXPECT_EQ(back.title, "Apple");
    EXPECT_EQ(back.subject, "élan");
    EXPECT_EQ(back.date, 2026y / 12 / 17);
    ASSERT_EQ(table().findById(back, 2), 2);
    EXPECT_EQ(back.title, "1st");
    EXPECT_EQ(back.subject, "Élan");
    // The caller's entry follows what was written; an update capitalizes too.
    GlossaryEntry edit = entry("zebra", "stripes", 1900y / 1 / 1, 2);
    ASSERT_TRUE(table().update(edit, 2).ok());
    EXPECT_EQ(edit.title, "Zebra");
    ASSERT_EQ(table().findById(back, 2), 2);
    EXPECT_EQ(back, entry("Zebra", "Stripes", 1900y / 1 / 1, 2));
}

// Under order 0, rows equal in title and subject fall back on the date: record 4 (May) comes
// before record 3 (December) although it was appended later, and the blanks after "Apple  " make
// no difference. The hidden RECID 0 record still counts toward count().
TEST_F(GlossaryTableTest, ListOrdersDirectionsAndUnlistedRecords) {
    add(entry("Pear", "Fruit", 1993y / 1 / 5, 1));
    add(entry("Apple", "Tree", 1994y / 1 / 1, 2));
    add(entry("Apple  ", "Fruit", 1993y / 12 / 31, 3));
    add(entry("Hidden", "Zero", 1990y / 1 / 1, 0));  // RECID 0 is never listed
    add(entry("Apple", "Fruit", 1993y / 5 / 1, 4));
    EXPECT_EQ(fill(""), (std::vector<Line>{{"Apple Fruit 05/01/1993", 4},
                                           {"Apple Fruit 12/31/1993", 3},
                                           {"Apple Tree 01/01/1994", 2},
                                           {"Pear Fruit 01/05/1993", 1}}));
    // Z to A: the same lines in the reverse order.
    EXPECT_EQ(fill("", "0000000000"), (std::vector<Line>{{"Pear Fruit 01/05/1993", 1},
                                                         {"Apple Tree 01/01/1994", 2},
                                                         {"Apple Fruit 12/31/1993", 3},
                                                         {"Apple Fruit 05/01/1993", 4}}));
    // Order 2 sorts by DTOS: year, then month, then day.
    EXPECT_EQ(fill("", "2100000000"), (std::vector<Line>{{"01/05/1993 Pear Fruit", 1},
                                                         {"05/01/1993 Apple Fruit", 4},
                                                         {"12/31/1993 Apple Fruit", 3},
                                                         {"01/01/1994 Apple Tree", 2}}));
    // Z to A with Date - Title - Subject: the newest first.
    EXPECT_EQ(fill("", "2000000000").front(), (Line{"01/01/1994 Apple Tree", 2}));
    EXPECT_EQ(fill("", "1100000000").front(), (Line{"Fruit Apple 05/01/1993", 4}));
    // An unknown order keeps record order with empty lines.
    EXPECT_EQ(fill("", "7100000000").size(), 4u);
    EXPECT_EQ(fill("", "7100000000")[0], (Line{"", 1}));
    EXPECT_TRUE(fill("TITLE = 'Kiwi'").empty());
    EXPECT_EQ(table().count(), 5);
}

// DTOC gives the two-digit year, so '01/05/93' matches 1993 but not 2026, whose DTOC form ends in
// 26.
TEST_F(GlossaryTableTest, DateSearchComparesWithDtoc) {
    add(entry("Pear", "Fruit", 1993y / 1 / 5, 1));
    add(entry("Plum", "Fruit", 2026y / 1 / 5, 2));
    EXPECT_EQ(fill("'01/05/93' = DTOC(THEDATE)"),
              (std::vector<Line>{{"Pear Fruit 01/05/1993", 1}}));
}

// Field flags "0010" search the date alone. A typed date that names one day is compared through
// DTOS, while 06/15/45 stays a DTOC comparison and so matches every stored century ending in 45.
// An impossible 02/30/2000 matches nothing.
TEST_F(GlossaryTableTest, FindByDateTakesFourDigitYearsAndReadsTwoDigitOnesWhereTheyAreClear) {
    add(entry("A", "", 1938y / 1 / 19, 1));
    add(entry("B", "", 2038y / 1 / 19, 2));
    add(entry("C", "", 2138y / 1 / 19, 3));
    add(entry("D", "", 1999y / 12 / 31, 4));
    add(entry("E", "", 2199y / 12 / 31, 5));
    add(entry("F", "", 1945y / 6 / 15, 6));
    add(entry("G", "", 2045y / 6 / 15, 7));
    auto found = [this](const char* text) {
        std::vector<std::int32_t> ids;
        for (const Line& line : fill(buildGlossaryQuery(text, "0010", false, false))) {
            ids.push_back(line.recId);
        }
        return ids;
    };
    using Ids = std::vector<std::int32_t>;
    EXPECT_EQ(found("01/19/2038"), Ids{2});  // the form the list shows
    EXPECT_EQ(found("1/19/1938"), Ids{1});
    EXPECT_EQ(found("12/31/2199"), Ids{5});
    EXPECT_EQ(found("01/19/38"), Ids{2});
    EXPECT_EQ(found("12/31/99"), Ids{4});
    // 45 could be 1945, 2045 or 2145: the two-digit form finds each of them.
    EXPECT_EQ(found("06/15/45"), (Ids{6, 7}));
    EXPECT_EQ(found("02/30/2000"), Ids{});
}

TEST_F(GlossaryTableTest, DeleteHidesTheRecordAndThePackRemovesItKeepingTheOrder) {
    // Equal titles: the pack must keep their order (record order breaks the ties).
    for (std::int32_t id = 1; id <= 5; ++id) {
        // Records 2 and 4 share the title "Same", so only record order keeps them apart;
        // 2000-02-29 is a real leap day.
        add(entry(id % 2 == 0 ? "Same" : "T" + std::to_string(id), "S", 2000y / 2 / 29, id));
    }
    const std::vector<Line> before = fill("");
    GlossaryEntry e;
    const std::int32_t recNo = table().findById(e, 2);
    ASSERT_EQ(recNo, 2);
    ASSERT_TRUE(table().remove(recNo).ok());
    // A record already marked deleted reports notFound on a second remove.
    EXPECT_TRUE(table().remove(recNo).notFound());  // only once
    std::vector<Line> expected = before;
    std::erase_if(expected, [](const Line& l) { return l.recId == 2; });
    // Every reader leaves the marked record out; no record number moves.
    EXPECT_EQ(table().count(), 4);
    EXPECT_EQ(table().findById(e, 2), 0);
    EXPECT_EQ(table().findById(e, 4), 4);
    EXPECT_TRUE(table().read(e, 2).notFound());
    EXPECT_TRUE(table().update(e, 2).notFound());
    EXPECT_EQ(fill(""), expected);
    std::vector<Line> same = expected;
    std::erase_if(same, [](const Line& l) { return l.recId != 4; });
    EXPECT_EQ(fill("'SAME' $ UPPER(TITLE)"), same);
    // The count beside a list leaves the marked record out, whether the scan passed over the
    // whole table or the index answered its query.
    for (const char* query : {"", "'T' $ TITLE", "RECID = 3"}) {
        long total = -1;
        // The scan's last callback receives a count of done records and the total; only the total
        // is kept here.
        table().table().scan(
            query, "", [](const ListRecord&) { return true; },
            [&](long, long all) { total = all; });
        EXPECT_EQ(total, 4) << query;
    }

    // The pack removes record 2, so every later record moves down one place: RECID 3 ends up at
    // record number 2 and RECID 5 at 4, as the loop below checks.
    ASSERT_TRUE(table().table().pack().ok());
    EXPECT_EQ(table().count(), 4);
    EXPECT_EQ(fill(""), expected);
    for (std::int32_t id : {1, 3, 4, 5}) {
        ASSERT_EQ(table().findById(e, id), id > 2 ? id - 1 : id) << id;
        EXPECT_EQ(e.title, id % 2 == 0 ? "Same" : "T" + std::to_string(id));
        EXPECT_EQ(e.date, 2000y / 2 / 29);
    }
}

// Bytes 1 to 127 go in as single characters and each later step adds the five-byte "é€" pair;
// two-byte "ü" then pads past 5000. A cut on a UTF-8 boundary can land up to nine bytes short of
// 4000, hence the 3990 floor.
TEST_F(GlossaryTableTest, DamagedDatesAndLongTextsReadAsFarAsTheyCan) {
    // Every byte value but NUL, in a text longer than the field: cut at 4000 bytes on a
    // character boundary, never in the middle of one.
    std::string text;
    for (int i = 1; i < 256; ++i) {
        text += i < 128 ? std::string(1, static_cast<char>(i)) : "é€";
    }
    while (text.size() < 5000) {
        text += "ü";
    }
    add(entry("Long", "Bytes", 2026y / 6 / 1, 1, text));
    {
        // Raw engine writes bypass GlossaryTable, leaving one record with impossible date digits
        // and one with no date at all.
        engine::Status st;
        auto t = engine::Table::open(path, &st);
        ASSERT_TRUE(t);
        t->appendStart();
        t->assign(t->field("TITLE"), "Bad");
        t->assign(t->field("THEDATE"), "20261340");
        t->assignInt(t->field("RECID"), 2);
        ASSERT_TRUE(t->append());
        t->appendStart();
        t->assign(t->field("TITLE"), "Blank");
        t->assignInt(t->field("RECID"), 3);
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->close());
    }
    GlossaryEntry e;
    ASSERT_EQ(table().findById(e, 1), 1);
    EXPECT_LE(e.glossary.size(), 4000u);
    EXPECT_GT(e.glossary.size(), 3990u);
    EXPECT_EQ(e.glossary, text.substr(0, e.glossary.size()));
    ASSERT_EQ(table().findById(e, 2), 2);
    EXPECT_EQ(e.date, year{2026} / month{13} / day{40});
    // Sorted by DTOS, the blank date comes first and shows as "00/00/00 0". An empty subject still
    // leaves its separating blank, giving "Blank " and "Bad ".
    EXPECT_EQ(fill("", "2100000000"),
              (std::vector<Line>{
                  {"00/00/00 0 Blank ", 3}, {"06/01/2026 Long Bytes", 1}, {"13/40/2026 Bad ", 2}}));
}

// next is the RECID handed to the next merged record. Three live source records take 10, 11 and 12
// in source order, so next ends at 13; the source's own RECIDs, including duplicates and 0, are
// ignored.
TEST_F(GlossaryTableTest, MergeGivesNewRecIdsToEverySourceRecord) {
    add(entry("Mine", "Own", 1999y / 9 / 9, 9));
    const std::string source = dir + "/SOURCE.DTG";
    {
        GlossaryTable src(source);
        for (auto e :
             {entry("one", "a", 1993y / 1 / 1, 5), entry("Gone", "x", 1993y / 1 / 4, 6),
              entry("Two", "b", 1993y / 1 / 2, 0), entry("Three", "c", 1993y / 1 / 3, 5)}) {
            ASSERT_TRUE(src.append(e).ok());
        }
        // Record number 2 is "Gone", so the merge must skip it.
        ASSERT_TRUE(src.remove(2).ok());  // a deleted source record is not merged
    }
    std::int32_t next = 10;
    std::vector<std::pair<long, long>> progress;
    ASSERT_TRUE(table()
                    .mergeFrom(next, source,
                               [&](long done, long total) { progress.emplace_back(done, total); })
                    .ok());
    EXPECT_EQ(next, 13);
    // The last progress report covers all three live source records.
    EXPECT_EQ(progress.back(), (std::pair<long, long>{3, 3}));
    EXPECT_EQ(fill(""), (std::vector<Line>{{"Mine Own 09/09/1999", 9},
                                           {"One A 01/01/1993", 10},
                                           {"Three C 01/03/1993", 12},
                                           {"Two B 01/02/1993", 11}}));
    // The index holds the merged records.
    engine::Status st;
    auto t = engine::Table::open(path, &st);
    ASSERT_TRUE(t && t->openIndex(table().indexPath()));
    // The merge only reads the source: it still holds its three live records.
    EXPECT_EQ(GlossaryTable(source).count(), 3);

    // A source that is no glossary adds nothing.
    const std::string phones = dir + "/P.DTP";
    ASSERT_TRUE(otherTable(phones).open().ok());
    // A failed merge leaves both next and the target's record count unchanged.
    EXPECT_FALSE(table().mergeFrom(next, phones).ok());
    EXPECT_EQ(next, 13);
    EXPECT_EQ(table().count(), 4);
}

}  // namespace
}  // namespace ledgerly

namespace ledgerly {
namespace {

using namespace std::chrono;

// The four field flags stand for title, subject, date and text; each chosen field adds one term,
// joined by .OR. A contains search uses $, a from-the-start search compares SUBSTR of the text's
// length, and without match-case the field is wrapped in UPPER. A literal holding a single quote
// is put in double quotes, and no chosen field gives an empty query.
TEST(GlossaryQuery, TermsFollowTheFieldsAndOptions) {
    struct Case {
        const char* text;
        const char* fields;
        bool matchCase;
        bool beginning;
        const char* query;
    };
    const Case cases[] = {
        {"ABC", "1010", false, false, "'ABC'  $ UPPER(TITLE) .OR. 'ABC' = DTOC(THEDATE)"},
        // A typed date names one day; other text is compared with the two-digit DTOC form.
        {"01/05/93", "0010", false, false, "'19930105' = DTOS(THEDATE)"},
        {"1/19/2038", "0010", false, false, "'20380119' = DTOS(THEDATE)"},
        {"06/15/45", "0010", false, false, "'06/15/45' = DTOC(THEDATE)"},
        {"02/30/2000", "0010", false, false, "'02/30/2000' = DTOC(THEDATE)"},
        {"Ab", "0101", true, false, "'Ab'  $ SUBJECT .OR. 'Ab'  $ GLOSSARY"},
        {"A", "1000", true, true, "'A'  = SUBSTR(TITLE,1,1)"},
        {"A", "0001", false, true, "'A'  = SUBSTR(UPPER(GLOSSARY),1,1)"},
        // A quote never ends the literal: the text is searched as typed.
        {"O'BRIEN", "1000", false, false, "\"O'BRIEN\"  $ UPPER(TITLE)"},
        {"X", "0000", false, false, ""},
        {"X", "", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildGlossaryQuery(c.text, c.fields, c.matchCase, c.beginning), c.query)
            << c.text << " " << c.fields;
    }
}

TEST(GlossaryDateChoice, FebruaryLengthsYearsAndDamagedDates) {
    const std::pair<int, unsigned> february[] = {{1992, 29}, {1996, 29}, {2000, 29},
                                                 {2100, 28}, {1900, 28}, {2026, 28}};
    for (const auto& [y, days] : february) {
        // Gregorian leap rule: 2000 has 29 days in February, while 1900 and 2100 have 28.
        EXPECT_EQ(daysInMonth(y, 2), static_cast<int>(days)) << y;
    }
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    // The year list runs from 1900 to 2199 unless the stored year or the current year lies outside
    // it; an empty stored date does not widen it.
    const GlossaryYears years = glossaryYears(2026y / 12 / 17, year{2026});
    EXPECT_EQ(years.first, 1900);
    EXPECT_EQ(years.last, 2199);
    // Today's year and a stored entry's year are always in the list.
    EXPECT_EQ(glossaryYears(1850y / 1 / 1, year{2250}).first, 1850);
    EXPECT_EQ(glossaryYears(1850y / 1 / 1, year{2250}).last, 2250);
    EXPECT_EQ(glossaryYears(year_month_day{}, year{2026}).first, 1900);
    // A damaged stored date opens as a date the lists can show.
    EXPECT_EQ(glossaryDialogDate(year{2026} / month{13} / day{40}, years, year{2026}),
              2026y / 1 / 31);
    EXPECT_EQ(glossaryDialogDate(year_month_day{}, years, year{2031}), 2031y / 1 / 1);
    EXPECT_EQ(glossaryDialogDate(2100y / 2 / 29, years, year{2026}), 2100y / 2 / 28);
}

}  // namespace
}  // namespace ledgerly
