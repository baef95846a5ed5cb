// The exchange layer without widgets: layouts, export names, DOS text, the import dialog's
// checks and the import parser over a two-kind-like field list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/exchange_format.h"
#include "store/import_parser.h"

namespace ledgerly {
namespace {

// Name, a three-value position, and a free text: enough to show how positions are counted.
const ExchangeFieldList kFields = {
    {"Name", "Name (1)", 1, 1},
    {"Numbers", "Numbers (2)", 2, 3},
    {"Text", "Text (3)", 3, 1},
};

using Values = std::vector<std::vector<std::string>>;

// records and bad run in parallel: one entry for each record that next() returned.
struct Parsed {
    std::vector<Values> records;
    std::vector<bool> bad;
};

// Drives the parser until next() returns false, taking a copy of each record's values and its bad
// flag; TAB and LF are the default delimiters.
Parsed parse(const std::string& text, const std::string& selection, char field = '\t',
             char record = '\n') {
    Parsed out;
    ImportParser parser(text, kFields, selection, field, record);
    ImportRecord r;
    while (parser.next(r)) {
        out.records.push_back(r.values);
        out.bad.push_back(r.bad);
    }
    return out;
}

TEST(ExchangeLayout, DatabaseLineJoinsByTabTurnsLineBreaksIntoBlanksAndQuotesNothing) {
    std::string out;
    appendDatabaseLine(out, {"Anna", "", "1 Main St\r\nSpringfield", "a\tb"});
    appendDatabaseLine(out, {"", "", ""});
    // Each line break in a value becomes two blanks, while the TAB inside "a\tb" is written as is.
    // An all-empty record still gives its TABs and CR LF.
    EXPECT_EQ(out, "Anna\t\t1 Main St  Springfield\ta\tb\r\n\t\t\r\n");
}

TEST(ExchangeLayout, EveryFormOfLineBreakLeavesNoBreakInsideADatabaseLine) {
    // A CR LF pair, a lone CR and a lone LF each count as one break of two blanks. So "a\r\r\nb"
    // holds two breaks (four blanks), and "\n\r\nx\r" holds three.
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb", "a  b"},     {"a\nb", "a  b"},         {"a\rb", "a  b"},
        {"a\r\r\nb", "a    b"}, {"\n\r\nx\r", "    x  "}, {"a\n\nb", "a    b"},
    };
    for (const auto& [value, line] : cases) {
        std::string out;
        appendDatabaseLine(out, {value, "z"});
        EXPECT_EQ(out, line + "\tz\r\n") << testing::PrintToString(value);
    }
    // A CR ending one value and an LF beginning the next are two breaks with the TAB between.
    std::string out;
    appendDatabaseLine(out, {"a\r", "\nb"});
    EXPECT_EQ(out, "a  \t  b\r\n");
}

TEST(ExchangeLayout, TextBlockKeepsLineBreaksAndEndsWithAnEmptyLine) {
    std::string out;
    appendTextBlock(out, {"Anna", "1 Main St\r\nSpringfield"});
    appendTextBlock(out, {"Bob"});
    EXPECT_EQ(out, "Anna\r\n1 Main St\r\nSpringfield\r\n\r\nBob\r\n\r\n");
    // Line breaks stored in another form are written as CR LF too.
    out.clear();
    appendTextBlock(out, {"1 Main St\nSpringfield\rUSA"});
    EXPECT_EQ(out, "1 Main St\r\nSpringfield\r\nUSA\r\n\r\n");
}

// The name is the title up to a blank, '.', '#' or ';', cut to eight characters (not bytes: all
// eight letters of "ÄÖÜäöüßé" stay), then ".txt". An empty title gives just ".txt".
TEST(ExchangeLayout, ExportNameFromTitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"PHONES.PHN", "PHONES.txt"},
        {"longdirectory.phn", "longdire.txt"},
        {"my list.phn", "my.txt"},
        {"a#b", "a.txt"},
        {"x;y%z", "x.txt"},
        {"Untitled", "Untitled.txt"},
        {"ab.cdefghij", "ab.txt"},
        {"Grüße und mehr", "Grüße.txt"},
        {"ÄÖÜäöüßé9", "ÄÖÜäöüßé.txt"},
        {"", ".txt"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(proposeExportName(title), name) << title;
    }
}

TEST(ExchangeLayout, DosTextFoldsCrLfKeepsLoneCrAndEndsAtCtrlZ) {
    // CR LF folds to LF, a lone CR stays, and a Ctrl-Z drops everything after it. The NUL case
    // shows that other bytes pass unchanged.
    EXPECT_EQ(readDosText("a\r\nb\rc\r\n\r\n"), "a\nb\rc\n\n");
    EXPECT_EQ(readDosText(std::string("a\tb\r\n\x1a"
                                      "c\td\r\n",
                                      11)),
              "a\tb\n");
    EXPECT_EQ(readDosText(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(ExchangeChecks, ImportChoicesInOrderFieldRecordEqualityFields) {
    using C = DelimiterChoice;
    struct Case {
        ImportChoices choices;
        const char* message;
    };
    // The checks run in a fixed order, and the first failure is the message. With "000" selected,
    // the delimiter faults are still reported first; "§" and "€" fail because each takes more than
    // one byte.
    const Case cases[] = {
        {{
             "000",
             C::Other,
             "",
             C::Other,
             "",
         },
         kTypeFieldDelimiter},
        {{"000", C::Tab, "", C::Other, ""}, kTypeRecordDelimiter},
        {{"000", C::Other, "\n", C::Return, ""}, kDelimitersDiffer},
        {{"000", C::Tab, "", C::Return, ""}, kSelectFieldToImport},
        {{"100", C::Other, "§", C::Return, ""}, kDelimiterOneByte},
        {{"100", C::Tab, "", C::Other, "€"}, kDelimiterOneByte},
        {{"100", C::Other, ";", C::Return, ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkImportChoices(c.choices).message, c.message) << c.choices.selection;
    }
    // An empty message means the choices are accepted, and field and record then hold the chosen
    // delimiter bytes.
    const DelimiterCheck ok = checkImportChoices({"100", C::Other, ";", C::Other, "|"});
    EXPECT_EQ(ok.field, ';');
    EXPECT_EQ(ok.record, '|');
}

TEST(ImportParser, SplitsRecordsAndValuesInPositionOrder) {
    // "Numbers" takes three positions, and empty lines between records yield no record; Bob's
    // empty positions come back as empty strings.
    const Parsed p = parse("Anna\t1\t2\t3\tnote\n\n\nBob\t\t\t\tx\n", "111");
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0], (Values{{"Anna"}, {"1", "2", "3"}, {"note"}}));
    EXPECT_EQ(p.records[1], (Values{{"Bob"}, {"", "", ""}, {"x"}}));
    EXPECT_EQ(p.bad, (std::vector<bool>{false, false}));
}

TEST(ImportParser, LastValueTakesTheRestSurplusDelimitersIncluded) {
    // Unselected fields take no positions, so Text follows Anna directly. As the last selected
    // value it keeps the rest of the record, TABs included.
    const Parsed p = parse("Anna\tone\ttwo\tthree", "101");
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0], (Values{{"Anna"}, {}, {"one\ttwo\tthree"}}));
}

TEST(ImportParser, FewerValuesMakeABadRecordThatKeepsWhatItHad) {
    // A record that runs out of positions keeps its partial values and is marked bad; the records
    // after it are still read.
    const Parsed p = parse("Anna\t1\nBob\t1\t2\t3\tx\nCid\t1\t2\n", "111");
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[0], (Values{{"Anna"}, {"1"}, {}}));
    EXPECT_EQ(p.records[2], (Values{{"Cid"}, {"1", "2"}, {}}));
    EXPECT_EQ(p.bad, (std::vector<bool>{true, false, true}));
}

TEST(ImportParser, ALaterRecordWithoutFieldDelimiterEndsTheImport) {
    // The first record is taken whatever it holds.
    const Parsed p = parse("lonely\nAnna\tx\nno delimiter here\nBob\ty\n", "101");
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0], (Values{{"lonely"}, {}, {}}));
    EXPECT_TRUE(p.bad[0]);
    EXPECT_EQ(p.records[1], (Values{{"Anna"}, {}, {"x"}}));
}

TEST(ImportParser, OneSelectedValueTakesEveryRecord) {
    // With only one value selected, a record needs no field delimiter, and its TAB stays inside
    // the value.
    const Parsed p = parse("Anna\nBob\n\nCid\t(tab kept)\n", "100");
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[2], (Values{{"Cid\t(tab kept)"}, {}, {}}));
}

TEST(ImportParser, OtherDelimitersAndRecordsOnOneLine) {
    // A trailing "||" adds no record, just as empty lines do with LF.
    const Parsed p = parse("Anna;x|Bob;y||", "101", ';', '|');
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[1], (Values{{"Bob"}, {}, {"y"}}));
}

TEST(ImportParser, LineBreaksInsideValuesAreStoredAsCrLf) {
    // The DOS text of "1 Main St\r\nSpringfield\tx\r\ny\rz|" with "|" between records.
    const Parsed p = parse(readDosText("Anna\t1\r\n2\t\t\t1 Main St\r\nSpringfield\rUSA|"
                                       "Bob\t\t\t\tx\r\n|"),
                           "111", '\t', '|');
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0],
              (Values{{"Anna"}, {"1\r\n2", "", ""}, {"1 Main St\r\nSpringfield\r\nUSA"}}));
    EXPECT_EQ(p.records[1], (Values{{"Bob"}, {"", "", ""}, {"x\r\n"}}));
}

TEST(ImportParser, ValuesReadAsUtf8OrWindows1252EachOnItsOwn) {
    // Each value is decoded on its own: the first is not valid UTF-8 and is read as Windows-1252,
    // the second as UTF-8, and both come out as the same text.
    const Parsed p = parse(
        "Gr\xFC\xDF"
        "e\tGrüße",
        "101");
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0], (Values{{"Grüße"}, {}, {"Grüße"}}));
}

TEST(ImportParser, NothingToImport) {
    EXPECT_TRUE(parse("", "111").records.empty());
    EXPECT_TRUE(parse("\n\n\n", "111").records.empty());
    EXPECT_TRUE(parse("a\tb\n", "000").records.empty());
}

TEST(ImportParser, HugeRecordsAndManyFieldsStayLinear) {
    // The 50 MiB single value leaves Numbers and Text empty, so the record is bad, yet Name keeps
    // every byte.
    const std::string line(50u << 20, 'x');
    Parsed p = parse(line, "111");
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_TRUE(p.bad[0]);
    EXPECT_EQ(p.records[0][0][0].size(), line.size());

    // "a" followed by 10000 "\tv" pairs: Name and Numbers take "a v v v" and eight bytes with
    // their TABs, and Text takes the remaining 19993 bytes.
    std::string many = "a";
    for (int i = 0; i < 10000; ++i) {
        many += "\tv";
    }
    p = parse(many, "111");
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_FALSE(p.bad[0]);
    EXPECT_EQ(p.records[0][2][0].size(),
              many.size() - 8);  // after "a", "v", "v", "v" and their tabs
}

TEST(ImportParser, ProgressCountsRecordsAfterTheFirst) {
    const std::string text = "Anna\tx\nBob\ty\n";
    ImportParser parser(text, kFields, "101", '\t', '\n');
    ImportRecord r;
    ASSERT_TRUE(parser.next(r));
    // consumed() stays 0 after the first record. After the second it is 5, the length of "Bob\ty"
    // without its LF.
    EXPECT_EQ(parser.consumed(), 0u);
    ASSERT_TRUE(parser.next(r));
    EXPECT_EQ(parser.consumed(), 5u);
    EXPECT_FALSE(parser.next(r));
}

}  // namespace
}  // namespace ledgerly
