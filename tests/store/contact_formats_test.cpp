// vCard and CSV reading and writing, free of any list kind: line folding, escapes, quoting,
// delimiters and the damaged files other programs leave.
#include <gtest/gtest.h>

#include "store/csv.h"
#include "store/import_summary.h"
#include "store/text_encoding.h"
#include "store/vcard.h"

namespace ledgerly {
namespace {

// The same card object is passed to every call, so each result is copied into the vector before
// the next call fills it again.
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
    // Only the first match counts; the "(none)" result lets a missing property show up in a
    // failure message instead of matching an empty expected value.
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
    // One card per case. A fold is a line break plus one blank or TAB, and only that one character
    // is removed, so in the LF case the second blank stays and the value is "ab c". Both \n and \N
    // unescape to CR LF, and 2.1 BASE64 data lines run up to an empty line.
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
    // Parameters may be bare type names, a quoted type list with commas, or quoted values holding
    // ':' and ';'; the value is only what follows the first colon outside quotes.
    const auto cards = readAll(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nitem2.TEL;HOME;type=\"voice,Fax\";X-A=\"a:b;c\":12\r\n"
        "END:VCARD\r\n");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].version, "2.1");
    const VCardProperty& tel = cards[0].properties.at(0);
    // Group and name are expected in upper case although the input wrote item2; hasType compares
    // types without regard to case.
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
    // Text before the first BEGIN is dropped, the AGENT card nested in card two is not returned on
    // its own, and an unclosed card is ended by the next BEGIN or by the end of the file.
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
    // 10 << 20 is 10,485,760 bytes; the NOTE arrives folded through appendLine and the FN as one
    // unfolded line, and both must come back whole.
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
        // n takes 1, 8, 15 and so on up to 113, so the 75-octet limit falls inside a character for
        // each multi-byte unit.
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
                // Each continuation line starts with the fold blank, and the byte after it must
                // not be a UTF-8 continuation byte (10xxxxxx), so no character is split across the
                // fold.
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
    // Escaping puts a backslash before comma, semicolon and backslash and writes CR LF as \n; TAB,
    // colon and double quote stay as they are.
    const std::string text = "a,b;c\\d\te\r\nf:g\"h";
    EXPECT_EQ(vcard::escape(text), "a\\,b\\;c\\\\d\te\\nf:g\"h");
    EXPECT_EQ(vcard::unescape(vcard::escape(text)), text);
    // A lone CR or LF is a line break as well and reads back as CR LF.
    EXPECT_EQ(vcard::unescape(vcard::escape("a\rb\nc")), "a\r\nb\r\nc");
    // Splits on unescaped semicolons, unescapes each part and keeps empty parts, so ";;" gives an
    // empty string between "c,d" and "e".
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
    // A break inside quotes comes back as CR LF, whether it was CR LF, LF or CR. Quoting that is
    // not well formed is kept as text. Each value is read on its own: a value that is not UTF-8,
    // such as M\xFCller, comes back in UTF-8.
    const Case cases[] = {
        {"plain, CR LF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"LF, no end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"empty values", ",,\r\n", ',', {{"", "", ""}}},
        {"quoted delimiter and doubled quote", "\"a,\"\"b\"\"\",c\r\n", ',', {{"a,\"b\"", "c"}}},
        {"line breaks inside quotes stored as CR LF",
         "\"x\r\ny\nz\rw\",2\r\n",
         ',',
         {{"x\r\ny\r\nz\r\nw", "2"}}},
        {"each value its own encoding",
         "M\xC3\xBCller,M\xFCller,\xE5\xB1\xB1\r\n",
         ',',
         {{"M\xC3\xBCller", "M\xC3\xBCller", "\xE5\xB1\xB1"}}},
        {"text after a closing quote kept", "\"ab\"c,d\r\n", ',', {{"abc", "d"}}},
        {"stray quote inside a value kept", "a\"b,c\r\n", ',', {{"a\"b", "c"}}},
        {"semicolons", "a;\"b;c\";d\r\n", ';', {{"a", "b;c", "d"}}},
        {"TABs, comma is text", "a,b\tc\r\n", '\t', {{"a,b", "c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readRows(c.text, c.delimiter), c.rows) << c.what;
    }
}

TEST(CsvReader, AnUnclosedQuoteSkipsItsRowOnly) {
    CsvReader reader("a,b\r\n\"c\r\nd,e\r\n", ',');
    std::vector<std::string> row;
    ASSERT_TRUE(reader.next(row));
    EXPECT_FALSE(reader.unclosedQuote());
    ASSERT_TRUE(reader.next(row));
    EXPECT_TRUE(reader.unclosedQuote());
    EXPECT_EQ(reader.line(), 2u);
    ASSERT_TRUE(reader.next(row));  // the next line is read again as a row of its own
    EXPECT_FALSE(reader.unclosedQuote());
    EXPECT_EQ(row, (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(reader.line(), 3u);
    EXPECT_FALSE(reader.next(row));
}

TEST(CsvReader, AQuotedValueOfTenMegabytesReadsWhole) {
    std::string value;
    // Of the 5 << 20 pieces, half are a doubled quote read as one byte and half an LF read as CR
    // LF, two bytes: 2.5 Mi + 5 Mi = 15 << 19 bytes.
    for (int i = 0; i < (5 << 20); ++i) {
        value += i % 2 == 0 ? "\"\"" : "\n";
    }
    const auto rows = readRows("a,\"" + value + "\",b\r\n");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][1].size(), std::size_t{15} << 19);  // each LF stored as CR LF
    EXPECT_EQ(rows[0][2], "b");
}

TEST(CsvWriter, QuotesWhatNeedsItAndReadsBack) {
    // The first 38 bytes of output show plain and empty values left bare, and the values holding a
    // comma, quote or CR LF quoted, with inner quotes doubled.
    const std::vector<std::string> values = {
        "plain",    "",          "a,b",        "say \"hi\"", "two\r\nlines",
        "lone\nLF", "tab\there", "semi;colon", "  blanks  ", "\xD0\x9C\xD0\xB8\xD1\x80"};
    std::string out;
    csv::appendRow(out, values);
    EXPECT_EQ(out.substr(0, 38), "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"");
    // Every value comes back, its lone LF as CR LF.
    std::vector<std::string> back = values;
    back[5] = "lone\r\nLF";
    EXPECT_EQ(readRows(out), Rows{back});
    // The round trip must also hold with semicolons and TABs, so a value holding whichever
    // delimiter is in use has to be quoted.
    for (char delimiter : {';', '\t'}) {
        std::string other;
        csv::appendRow(other, values, delimiter);
        EXPECT_EQ(readRows(other, delimiter), Rows{back});
    }
}

TEST(Csv, DetectsTheDelimiterOfTheFirstLine) {
    // Only the first line counts, so the second line's semicolons lose to the first line's commas;
    // delimiters inside quotes are not counted, and with none found the comma is the default.
    EXPECT_EQ(csv::detectDelimiter("a,b,c\r\nx;y;z;w;v\r\n"), ',');
    EXPECT_EQ(csv::detectDelimiter("a;b;\"c,d,e\"\r\n"), ';');
    EXPECT_EQ(csv::detectDelimiter("a\tb,c\td\n"), '\t');
    EXPECT_EQ(csv::detectDelimiter("single\r\n"), ',');
    EXPECT_EQ(csv::detectDelimiter(""), ',');
}

// Writes each UTF-16 code unit as two bytes in the chosen order, after an optional mark;
// characters outside the BMP arrive already as surrogate pairs.
std::string utf16(std::u16string_view text, bool little, bool mark) {
    std::string out;
    if (mark) {
        out += little ? "\xFF\xFE" : "\xFE\xFF";
    }
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    }
    return out;
}

TEST(Csv, DecodesEveryUnicodeFormAndLeavesTheRestToEachValue) {
    // "Name,山田😀\r\n" in each form.
    const std::u16string text = u"Name,\u5C71\u7530\U0001F600\r\n";
    const std::string utf8 = "Name,\xE5\xB1\xB1\xE7\x94\xB0\xF0\x9F\x98\x80\r\n";
    std::string utf32le("\xFF\xFE\0\0", 4);
    // UTF-32 LE is built one code point at a time, four bytes each, low byte first, after its FF
    // FE 00 00 mark.
    for (char32_t cp : U"Name,\u5C71\u7530\U0001F600\r\n") {
        for (int k = 0; k < 4; ++k) {
            utf32le += static_cast<char>((cp >> (8 * k)) & 0xFF);
        }
    }
    utf32le.resize(utf32le.size() - 4);  // the terminating NUL of the literal
    // Unmarked UTF-16 is expected to be recognized in either byte order; a lone surrogate becomes
    // U+FFFD (EF BF BD); bytes of no Unicode form pass through unchanged.
    const struct {
        const char* what;
        std::string bytes;
        UnicodeForm form;
        std::string text;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + utf8, UnicodeForm::Utf8Bom, utf8},
        {"UTF-16 LE mark", utf16(text, true, true), UnicodeForm::Utf16LE, utf8},
        {"UTF-16 BE mark", utf16(text, false, true), UnicodeForm::Utf16BE, utf8},
        {"UTF-16 LE, no mark", utf16(text, true, false), UnicodeForm::Utf16LE, utf8},
        {"UTF-16 BE, no mark", utf16(text, false, false), UnicodeForm::Utf16BE, utf8},
        {"UTF-32 LE mark", utf32le, UnicodeForm::Utf32LE, utf8},
        {"UTF-16, a lone surrogate",
         utf16(u"a\xD800"
               u"b",
               true, true),
         UnicodeForm::Utf16LE,
         "a\xEF\xBF\xBD"
         "b"},
        // No form of its own: the bytes stay, each value is decided when it is read.
        {"UTF-8, one Windows-1252 value", "M\xC3\xBCller\r\nM\xFCller", UnicodeForm::None,
         "M\xC3\xBCller\r\nM\xFCller"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectUnicodeForm(c.bytes), c.form) << c.what;
        EXPECT_EQ(csv::decode(c.bytes), c.text) << c.what;
        EXPECT_EQ(csv::decodeMoved(std::string(c.bytes)), c.text) << c.what;
    }
}

TEST(Csv, AnEncodingChosenReadsTheWholeFile) {
    // With an encoding chosen the whole file is converted alike, even bytes that are already valid
    // UTF-8: C3 A9 becomes two characters, and 0x80 becomes the euro sign under Windows-1252 but
    // U+0080 under Latin-1.
    const std::string bytes = "\x80\xE9,\xC3\xA9";
    EXPECT_EQ(csv::decode(bytes, CsvEncoding::Windows1252),
              "\xE2\x82\xAC\xC3\xA9,\xC3\x83\xC2\xA9");
    EXPECT_EQ(csv::decode(bytes, CsvEncoding::Latin1), "\xC2\x80\xC3\xA9,\xC3\x83\xC2\xA9");
    EXPECT_EQ(csv::decode(bytes, CsvEncoding::Utf8), bytes);
    EXPECT_EQ(csv::decode(utf16(u"a,\u00E9", true, false), CsvEncoding::Utf16), "a,\xC3\xA9");
    EXPECT_EQ(csv::decode(utf16(u"a,\u00E9", false, true), CsvEncoding::Utf16), "a,\xC3\xA9");
}

TEST(TextEncoding, CutsCleanly) {
    // The cut moves back past what the width would keep: the phone number stops before its ';', a
    // three-byte character is never split, the value stops before its line break, and "ab  ;"
    // loses both the ';' and the blanks.
    const struct {
        std::string value;
        std::size_t width;
        std::string kept;
    } cases[] = {
        {"+1-418-656-9254;ext=102", 20, "+1-418-656-9254"},
        {"\xE5\xB1\xB1\xE5\xB1\xB1", 5, "\xE5\xB1\xB1"},
        {"ab\r\ncd", 3, "ab"},
        {"ab  ;x=1", 5, "ab"},
        {"short", 5, "short"},
    };
    for (const auto& c : cases) {
        std::string v = c.value;
        // The result is true exactly when the value was longer than the width, even when less than
        // the width is kept.
        EXPECT_EQ(cutCleanly(v, c.width), c.value.size() > c.width) << c.value;
        EXPECT_EQ(v, c.kept) << c.value;
    }
}

// Each field has a header name, other accepted names, a width in bytes (6 and 10 are the cut
// lengths seen below) and a flag set only on Notes; guessColumns returns indices into this list.
const CsvFieldList& fields() {
    static const CsvFieldList list = {
        {"First Name", {"Given Name"}, 6, false},
        {"Last Name", {"Surname"}, 10, false},
        {"Notes", {"Comments"}, 20, true},
    };
    return list;
}

TEST(Csv, GuessesColumnsFromHeaderNames) {
    // Matching ignores case and underscores and accepts the other names; the later "Notes" column
    // gets -1 because "comments" already took the notes field.
    EXPECT_EQ(
        csv::guessColumns({"surname", "E-mail", "FIRST_NAME", "", "comments", "Notes"}, fields()),
        (std::vector<int>{1, -1, 0, -1, 2, -1}));
}

TEST(CsvImport, MapsJoinsCutsAndSkips) {
    // Two columns go to the notes (joined by a line break), two to the first name (by a
    // blank); one row has values only in ignored columns; a blank line is no row at all.
    CsvMapping mapping;
    mapping.header = true;
    // Columns 0 and 1 feed the first name, joined by a blank, columns 4 and 5 feed the notes,
    // joined by CR LF, and column 3 is ignored.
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
    // "Ann May" is cut to the 6-byte width; the mail-only row is counted as empty and the blank
    // line not at all.
    EXPECT_EQ(values, (std::vector<std::string>{"Ann Ma", "Lee", "one\r\ntwo"}));
    ASSERT_TRUE(rows.next(values));
    // Six two-byte characters are 12 bytes, over the width of 10, so five whole characters remain;
    // with Ann and Bartholomew that makes three cut values.
    EXPECT_EQ(values,
              (std::vector<std::string>{"Bartho", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ""}));
    EXPECT_FALSE(rows.next(values));
    EXPECT_EQ(rows.emptyRows(), 1);
    EXPECT_EQ(rows.firstEmptyLine(), 4u);
    EXPECT_EQ(rows.cutValues(), 3);
    EXPECT_EQ(rows.unclosedLine(), 0u);
}

TEST(CsvImport, SkipsOnlyTheRowsWithAnUnclosedQuote) {
    CsvMapping mapping;
    mapping.header = false;
    mapping.columns = {0, 1};
    CsvImport rows("A,B\r\nC,\"D\r\nE,F\r\n", fields(), mapping);
    std::vector<std::string> values;
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values[0], "A");
    ASSERT_TRUE(rows.next(values));
    EXPECT_EQ(values[0], "E");
    EXPECT_FALSE(rows.next(values));
    EXPECT_EQ(rows.unclosedRows(), 1);
    EXPECT_EQ(rows.unclosedLine(), 2u);
}

TEST(CsvImport, KeepsInTheNotesWhatHasNoFieldOrIsCut) {
    // Column 2 has no field, the last row runs past the header, the first name is too long;
    // the notes field takes them as "Name: value" lines after the row's own notes.
    const CsvFieldList wide = {
        {"First Name", {}, 6, false}, {"Last Name", {}, 10, false}, {"Notes", {}, 200, true}};
    const std::vector<std::string> headers = {"First Name", "Mail", "Notes"};
    CsvMapping mapping;
    // Passing 2 as the notes field sends columns with no field to kNotes instead of -1.
    mapping.columns = csv::guessColumns(headers, wide, 2);
    EXPECT_EQ(mapping.columns, (std::vector<int>{0, CsvMapping::kNotes, 2}));
    CsvImport rows("First Name,Mail,Notes\r\nBartholomew,b@x,own\r\nAl,,,extra,\r\n", wide, mapping,
                   2);
    std::vector<std::string> values;
    ASSERT_TRUE(rows.next(values));
    // The notes take the row's own notes first, then the column with no field and the cut first
    // name, each as "Header: value" on its own CR LF line; the row counters describe the last row
    // read.
    EXPECT_EQ(values, (std::vector<std::string>{"Bartho", "",
                                                "own\r\nMail: b@x\r\nFirst Name: Bartholomew"}));
    EXPECT_EQ(rows.rowKeptInNotes(), 2);
    EXPECT_EQ(rows.rowCuts(), 1);
    ASSERT_TRUE(rows.next(values));
    // A column past the header is named "Column N" with a 1-based number; empty extra columns add
    // nothing.
    EXPECT_EQ(values[2], "Column 4: extra");
    EXPECT_EQ(rows.rowKeptInNotes(), 1);
    // Without a notes field, unknown columns are ignored as before.
    EXPECT_EQ(csv::guessColumns(headers, wide), (std::vector<int>{0, -1, 2}));
}

TEST(ImportSummary, NamesWhatWasSkippedAndWhy) {
    ImportSummary s;
    s.imported = 12;
    s.skip("the card has no END:VCARD", 40);
    s.skip("the card has no END:VCARD", 90);
    s.skip("the card has no name", 7);
    s.cut = 1;
    s.keptInNotes = 3;
    // Each reason shows its count; a reason seen twice names its first line and one seen once says
    // "at line"; the skipped total is the sum over all reasons.
    EXPECT_EQ(importSummaryText(s, "contacts"),
              "12 contacts imported, 3 skipped\n"
              "2 skipped: the card has no END:VCARD (first at line 40).\n"
              "1 skipped: the card has no name (at line 7).\n"
              "1 value was cut to the field width.\n"
              "3 values with no field of their own were kept in the notes.");
    EXPECT_EQ(importSummaryText(ImportSummary{}, "contacts"), "0 contacts imported, 0 skipped");
}

}  // namespace
}  // namespace ledgerly
