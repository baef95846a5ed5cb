// vCard and CSV reading and writing, free of any list kind: line folding, escapes, quoting,
// delimiters and the damaged files other programs leave.
#include <gtest/gtest.h>

#include "store/csv.h"
#include "store/import_summary.h"
#include "store/vcard.h"

namespace ledgerly {
namespace {

std::vector<VCard> readAll(std::string_view bytes) {
    VCardReader reader(bytes);
    std::vector<VCard> cards;
    VCard card;
    while (reader.next(card)) {
        cards.push_back(card);
    }
    return cards;
}

// The value of the first property named name, unescaped.
std::string valueOf(const VCard& card, const std::string& name) {
    for (const VCardProperty& p : card.properties) {
        if (p.name == name) {
            return vcard::unescape(p.value);
        }
    }
    return "(none)";
}

TEST(VCardReader, LogicalLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string note;
    };
    const Case cases[] = {
        {"fold with a blank", "BEGIN:VCARD\r\nNOTE:ab\r\n c\r\nEND:VCARD\r\n", "abc"},
        {"fold with a TAB", "BEGIN:VCARD\r\nNOTE:ab\r\n\tc\r\nEND:VCARD\r\n", "abc"},
        {"LF line ends", "BEGIN:VCARD\nNOTE:ab\n  c\nEND:VCARD\n", "ab c"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\r\nNOTE:x\r\nEND:VCARD",
         "x"},
        {"quoted-printable soft break",
         "BEGIN:VCARD\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=3Db=\r\nc=0D=0Ad\r\nEND:VCARD\r\n",
         "a=bc\r\nd"},
        {"bare QUOTED-PRINTABLE, Latin-1",
         "BEGIN:VCARD\r\nNOTE;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:=E9t=E9\r\nEND:VCARD\r\n",
         "\xC3\xA9t\xC3\xA9"},
        {"bytes not UTF-8", "BEGIN:VCARD\r\nNOTE:caf\xE9\r\nEND:VCARD\r\n", "caf\xC3\xA9"},
        {"escapes", "BEGIN:VCARD\r\nNOTE:a\\,b\\;c\\\\d\\ne\\Nf\r\nEND:VCARD\r\n",
         "a,b;c\\d\r\ne\r\nf"},
        {"group and lower case", "begin:vcard\r\nitem1.note:x\r\nend:vcard\r\n", "x"},
        {"2.1 BASE64 lines up to an empty one",
         "BEGIN:VCARD\r\nPHOTO;BASE64:\r\nAAAA\r\nBBBB\r\n\r\nNOTE:after\r\nEND:VCARD\r\n",
         "after"},
    };
    for (const Case& c : cases) {
        const std::vector<VCard> cards = readAll(c.bytes);
        ASSERT_EQ(cards.size(), 1u) << c.what;
        EXPECT_TRUE(cards[0].ended) << c.what;
        EXPECT_EQ(valueOf(cards[0], "NOTE"), c.note) << c.what;
    }
}

TEST(VCardReader, ParametersAndTypes) {
    const auto cards = readAll(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nitem2.TEL;HOME;type=\"voice,Fax\";X-A=\"a:b;c\":12\r\n"
        "END:VCARD\r\n");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].version, "2.1");
    const VCardProperty& tel = cards[0].properties.at(0);
    EXPECT_EQ(tel.group, "ITEM2");
    EXPECT_EQ(tel.name, "TEL");
    EXPECT_EQ(tel.value, "12");
    EXPECT_TRUE(tel.hasType("home"));
    EXPECT_TRUE(tel.hasType("FAX"));
    EXPECT_TRUE(tel.hasType("voice"));
    EXPECT_FALSE(tel.hasType("work"));
}

TEST(VCardReader, CardBoundaries) {
    // Text before the first card, a card never closed before the next BEGIN, a 2.1 AGENT card
    // inside a card, and a last card cut off by the end of the file.
    const auto cards = readAll(
        "junk\r\nNOTE:outside\r\n"
        "BEGIN:VCARD\r\nFN:One\r\n"
        "BEGIN:VCARD\r\nFN:Two\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Agent\r\nEND:VCARD\r\n"
        "NOTE:still two\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:Three\r\n");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(valueOf(cards[0], "FN"), "One");
    EXPECT_FALSE(cards[0].ended);
    EXPECT_EQ(cards[0].line, 3u);
    EXPECT_EQ(valueOf(cards[1], "FN"), "Two");
    EXPECT_EQ(valueOf(cards[1], "NOTE"), "still two");
    EXPECT_TRUE(cards[1].ended);
    EXPECT_EQ(cards[1].line, 5u);
    EXPECT_EQ(valueOf(cards[2], "FN"), "Three");
    EXPECT_FALSE(cards[2].ended);
}

TEST(VCardReader, LinesOfTenMegabytesReadWhole) {
    const std::string big(10u << 20, 'x');
    std::string folded;
    vcard::appendLine(folded, "NOTE", big);
    const auto cards = readAll("BEGIN:VCARD\r\n" + folded + "FN:" + big + "\r\nEND:VCARD\r\n");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].properties.at(0).value.size(), big.size());
    EXPECT_EQ(cards[0].properties.at(1).value.size(), big.size());
}

TEST(VCardWriter, FoldsAt75OctetsBetweenCharacters) {
    // Values of every length around the fold, in one-, two-, three- and four-byte characters.
    for (const std::string unit : {"a", "\xC3\xA9", "\xE5\xB1\xB1", "\xF0\x9F\x93\x9E"}) {
        for (int n = 1; n < 120; n += 7) {
            std::string text;
            for (int i = 0; i < n; ++i) {
                text += unit;
            }
            std::string out;
            vcard::appendLine(out, "NOTE", text);
            std::size_t start = 0;
            while (start < out.size()) {
                const std::size_t end = out.find("\r\n", start);
                ASSERT_NE(end, std::string::npos);
                EXPECT_LE(end - start, 75u);
                if (start > 0) {
                    ASSERT_EQ(out[start], ' ');
                    EXPECT_NE(static_cast<unsigned char>(out[start + 1]) & 0xC0, 0x80);
                }
                start = end + 2;
            }
            const std::string bytes = "BEGIN:VCARD\r\n" + out + "END:VCARD\r\n";
            const auto cards = readAll(bytes);
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(valueOf(cards[0], "NOTE"), text) << n << " x " << unit.size();
        }
    }
}

TEST(VCardWriter, EscapesRoundTrip) {
    const std::string text = "a,b;c\\d\te\r\nf:g\"h";
    EXPECT_EQ(vcard::escape(text), "a\\,b\\;c\\\\d\te\\nf:g\"h");
    EXPECT_EQ(vcard::unescape(vcard::escape(text)), text);
    // A lone CR or LF is a line break as well and reads back as CR LF.
    EXPECT_EQ(vcard::unescape(vcard::escape("a\rb\nc")), "a\r\nb\r\nc");
    EXPECT_EQ(vcard::components("a\\;b;c\\,d;;e"),
              (std::vector<std::string>{"a;b", "c,d", "", "e"}));
    // A backslash at the very end escapes nothing and ends no component early.
    EXPECT_EQ(vcard::components("a;b\\"), (std::vector<std::string>{"a", "b\\"}));
}

std::vector<std::vector<std::string>> readRows(std::string_view text, char delimiter = ',') {
    CsvReader reader(text, delimiter);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    while (reader.next(row)) {
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvReader, Rows) {
    struct Case {
        const char* what;
        std::string text;
        char delimiter;
        Rows rows;
    };
    const Case cases[] = {
        {"plain, CR LF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"LF, no end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"empty values", ",,\r\n", ',', {{"", "", ""}}},
        {"quoted delimiter and doubled quote", "\"a,\"\"b\"\"\",c\r\n", ',', {{"a,\"b\"", "c"}}},
        {"line breaks inside quotes kept as written",
         "\"x\r\ny\nz\",2\r\n",
         ',',
         {{"x\r\ny\nz", "2"}}},
        {"text after a closing quote kept", "\"ab\"c,d\r\n", ',', {{"abc", "d"}}},
        {"stray quote inside a value kept", "a\"b,c\r\n", ',', {{"a\"b", "c"}}},
        {"semicolons", "a;\"b;c\";d\r\n", ';', {{"a", "b;c", "d"}}},
        {"TABs, comma is text", "a,b\tc\r\n", '\t', {{"a,b", "c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readRows(c.text, c.delimiter), c.rows) << c.what;
    }
}

TEST(CsvReader, UnclosedQuoteIsReportedWithItsLine) {
    CsvReader reader("a,b\r\n\"c\r\nd,e\r\n", ',');
    std::vector<std::string> row;
    ASSERT_TRUE(reader.next(row));
    EXPECT_FALSE(reader.unclosedQuote());
    ASSERT_TRUE(reader.next(row));
    EXPECT_TRUE(reader.unclosedQuote());
    EXPECT_EQ(reader.line(), 2u);
    EXPECT_FALSE(reader.next(row));
}

TEST(CsvReader, AQuotedValueOfTenMegabytesReadsWhole) {
    std::string value;
    for (int i = 0; i < (5 << 20); ++i) {
        value += i % 2 == 0 ? "\"\"" : "\n";
    }
    const auto rows = readRows("a,\"" + value + "\",b\r\n");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][1].size(), std::size_t{5} << 20);
    EXPECT_EQ(rows[0][2], "b");
}

TEST(CsvWriter, QuotesWhatNeedsItAndReadsBack) {
    const std::vector<std::string> values = {
        "plain",    "",          "a,b",        "say \"hi\"", "two\r\nlines",
        "lone\nLF", "tab\there", "semi;colon", "  blanks  ", "\xD0\x9C\xD0\xB8\xD1\x80"};
    std::string out;
    csv::appendRow(out, values);
    EXPECT_EQ(out.substr(0, 38), "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"");
    EXPECT_EQ(readRows(out), Rows{values});
    for (char delimiter : {';', '\t'}) {
        std::string other;
        csv::appendRow(other, values, delimiter);
        EXPECT_EQ(readRows(other, delimiter), Rows{values});
    }
}

TEST(Csv, DetectsTheDelimiterOfTheFirstLine) {
    EXPECT_EQ(csv::detectDelimiter("a,b,c\r\nx;y;z;w;v\r\n"), ',');
    EXPECT_EQ(csv::detectDelimiter("a;b;\"c,d,e\"\r\n"), ';');
    EXPECT_EQ(csv::detectDelimiter("a\tb,c\td\n"), '\t');
    EXPECT_EQ(csv::detectDelimiter("single\r\n"), ',');
    EXPECT_EQ(csv::detectDelimiter(""), ',');
}

TEST(Csv, DecodesByteOrderMarkAndWindows1252) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"\xEF\xBB\xBFName\r\n", "Name\r\n"},
        {"Jos\xE9,\x80", "Jos\xC3\xA9,\xE2\x82\xAC"},
        {"Jos\xC3\xA9", "Jos\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csv::decode(c.bytes), c.text);
        EXPECT_EQ(csv::decodeMoved(std::string(c.bytes)), c.text);
    }
}

const CsvFieldList& fields() {
    static const CsvFieldList list = {
        {"First Name", {"Given Name"}, 6, false},
        {"Last Name", {"Surname"}, 10, false},
        {"Notes", {"Comments"}, 20, true},
    };
    return list;
}

TEST(Csv, GuessesColumnsFromHeaderNames) {
    EXPECT_EQ(
        csv::guessColumns({"surname", "E-mail", "FIRST_NAME", "", "comments", "Notes"}, fields()),
        (std::vector<int>{1, -1, 0, -1, 2, -1}));
}

TEST(CsvImport, MapsJoinsCutsAndSkips) {
    // Two columns go to the notes (joined by a line break), two to the first name (by a
    // blank); one row has values only in ignored columns; a blank line is no row at all.
    CsvMapping mapping;
    mapping.header = true;
    mapping.columns = {0, 0, 1, -1, 2, 2};
    const std::string text =
        "First,Middle,Last,Mail,Note 1,Note 2\r\n"
        "Ann,May,Lee,a@x,one,two\r\n"
        "\r\n"
        ",,,only@mail,,\r\n"
        "Bartholomew,,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,,,\r\n";
    CsvImport rows(text, fields(), mapping);
    std::vector<std::string> values;
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values, (std::vector<std::string>{"Ann Ma", "Lee", "one\r\ntwo"}));
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values,
              (std::vector<std::string>{"Bartho", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ""}));
    EXPECT_FALSE(rows.next(values));
    EXPECT_EQ(rows.emptyRows(), 1);
    EXPECT_EQ(rows.firstEmptyLine(), 4u);
    EXPECT_EQ(rows.cutValues(), 3);
    EXPECT_EQ(rows.unclosedLine(), 0u);
}

TEST(CsvImport, StopsBeforeAnUnclosedQuote) {
    CsvMapping mapping;
    mapping.header = false;
    mapping.columns = {0, 1};
    CsvImport rows("A,B\r\nC,\"D\r\nE,F\r\n", fields(), mapping);
    std::vector<std::string> values;
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values[0], "A");
    EXPECT_FALSE(rows.next(values));
    EXPECT_EQ(rows.unclosedLine(), 2u);
}

TEST(ImportSummary, NamesWhatWasSkippedAndWhy) {
    ImportSummary s;
    s.imported = 12;
    s.skip("the card has no END:VCARD", 40);
    s.skip("the card has no END:VCARD", 90);
    s.skip("the card has no name", 7);
    s.cut = 1;
    s.keptInNotes = 3;
    EXPECT_EQ(importSummaryText(s, "contacts"),
              "12 contacts imported, 3 skipped\n"
              "2 skipped: the card has no END:VCARD (first at line 40).\n"
              "1 skipped: the card has no name (at line 7).\n"
              "1 value was cut to the field width.\n"
              "3 further numbers or addresses were kept in the notes.");
    EXPECT_EQ(importSummaryText(ImportSummary{}, "contacts"), "0 contacts imported, 0 skipped");
}

}  // namespace
}  // namespace ledgerly
