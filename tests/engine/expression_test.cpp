// Expressions evaluated over real records of a small table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/expression.h"
#include "engine/text_codec.h"
#include "engine_fixture.h"

using namespace ledgerly::engine;
using ledgerly::test::freshDir;

namespace {

// Builds a table holding one record, which every test in this fixture evaluates expressions
// against.
class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        table_ = Table::create(freshDir("expr") + "/E.DBF", {{"FNAME", 'C', 10, 0},
                                                             {"LNAME", 'C', 10, 0},
                                                             {"RDATE", 'C', 20, 0},
                                                             {"THEDATE", 'D', 8, 0},
                                                             {"RECID", 'N', 12, 0},
                                                             {"AMOUNT", 'N', 8, 2}});
        ASSERT_TRUE(table_);
        table_->appendStart();
        table_->assign(table_->field("FNAME"), "sarah");
        // "Müller" is 7 bytes in UTF-8, so the 10-byte field gets 3 blanks of padding.
        table_->assign(table_->field("LNAME"), "Müller");
        table_->assign(table_->field("RDATE"), "1995110509001030");
        table_->assign(table_->field("THEDATE"), "19930105");
        table_->assignInt(table_->field("RECID"), 123);
        table_->assign(table_->field("AMOUNT"), "12.50");
        ASSERT_TRUE(table_->append());
    }

    // Expressions read a whole record buffer, and that buffer starts one byte before the first
    // field, at the flag byte.
    const char* record() { return table_->raw(Field(0)).data() - 1; }

    // When the caller passes no status, errors go into a local one that is thrown away.
    std::unique_ptr<Expression> compile(const std::string& text, Status* st = nullptr) {
        Status local;
        return Expression::compile(text, table_->layout(), st ? st : &local);
    }

    std::unique_ptr<Table> table_;
};

// With EXACT off, only as many characters as the right side holds are compared. So 'SMITH' = 'S'
// is true, and 'SM' = 'SMITH' is false because the right side runs past the left.
TEST_F(ExpressionTest, LogicalResults) {
    struct Case {
        const char* expr;
        bool expected;
    } cases[] = {
        {"RECID = 123", true},
        {"RECID=123.0", true},
        {"123 = RECID", true},
        {"RECID = 12", false},
        {"RECID <> 12", true},
        {"RECID # 123", false},
        {"RECID > 100 .AND. RECID < 200", true},
        {"RECID >= 123 .and. recid <= 123", true},
        {"AMOUNT = 12.5", true},
        {"AMOUNT * 2 = 25", true},
        {"-RECID + 200 = 77", true},
        // EXACT off: empty right side true, longer right side false, prefix compare.
        {"FNAME = ''", true},
        {"FNAME = 'sar'", true},
        {"FNAME = 'sarah     '", true},
        {"FNAME = 'sarah      x'", false},
        {"'S' = SUBSTR(UPPER(FNAME),1,1)", true},
        {"'SMITH' = SUBSTR(UPPER(FNAME),1,1)", true},
        {"'BMITH' = SUBSTR(UPPER(FNAME),1,1)", false},
        {"'SMITH' = 'SM'", true},
        {"'SM' = 'SMITH'", false},
        // Contains; an empty left side is in every text.
        {"'SAR' $ UPPER(FNAME)", true},
        {"'ar' $ FNAME", true},
        {"'zz' $ FNAME", false},
        {"'' $ FNAME", true},
        {"'MÜLLER' $ UPPER(LNAME)", true},
        // SUBSTR counts characters.
        {"SUBSTR(LNAME, 2, 1) = 'ü'", true},
        {"SUBSTR(LNAME, 1, 3) + '|' = 'Mül|'", true},
        {"SUBSTR(LNAME, 3) = 'ller'", true},
        {"'Ü' = SUBSTR(UPPER(LNAME), 2, 1)", true},
        {"\"rah\" $ FNAME .OR. [x] $ LNAME", true},
        {".NOT. 'zz' $ FNAME", true},
        {".NOT. .T. .OR. .T.", true},      // .NOT. binds tighter than .OR.
        {".T. .OR. .F. .AND. .F.", true},  // .AND. binds tighter than .OR.
        {"(.T. .OR. .F.) .AND. .F.", false},
        {"SUBSTR(RDATE, 1, 8) = '19951105'", true},
        {"SUBSTR(RDATE, 1, 8) >= '19951101' .AND. SUBSTR(RDATE, 1, 8) <= '19951130'", true},
        {"SUBSTR(RDATE, 1, 6) = '199511'", true},
        {"SUBSTR(RDATE, 1, 4) = '1996'", false},
        {"SUBSTR(RDATE, 9) = '09001030'", true},
        {"SUBSTR(RDATE, 20, 5) = ' '", true},
        {"DTOS(THEDATE) = '19930105'", true},
        {"DTOC(THEDATE) = '01/05/93'", true},
        {"THEDATE < '19940101'", true},
        {"TRIM(FNAME) + '!' = 'sarah!'", true},
        {"FNAME + LNAME = 'sarah     Müller'", true},
        {"STR(RECID, 5) = '  123'", true},
        {"VAL('42') = 42", true},
        {"RECNO() = 1 .AND. .NOT. DELETED()", true},
        {"'a' < 'b' .AND. 'b' > 'a' .AND. 'ab' >= 'a'", true},
    };
    // Each case must compile to a logical expression. It is evaluated with 1 passed beside the
    // buffer, which the RECNO() = 1 case relies on.
    for (const auto& c : cases) {
        Status st;
        auto e = compile(c.expr, &st);
        ASSERT_TRUE(e) << c.expr << ": " << st.toString();
        ASSERT_EQ(e->type(), Expression::Type::Logical) << c.expr;
        EXPECT_EQ(e->logical(record(), 1), c.expected) << c.expr;
    }
}

TEST_F(ExpressionTest, TextResultsAndKeys) {
    auto e = compile("UPPER(FNAME)+LNAME");
    ASSERT_TRUE(e);
    // Upper-casing "sarah" keeps the field's 10 bytes. Together with LNAME's 10 bytes this gives
    // the key length of 20.
    EXPECT_EQ(e->text(record()), "SARAH     Müller   ");
    EXPECT_EQ(e->keyLength(), 20u);
    auto d = compile("DTOS(THEDATE)+UPPER(LNAME)");
    // The result is 8 bytes of date plus LNAME upper-cased. "MÜLLER" is still 7 bytes, because Ü
    // takes 2 bytes just as ü does.
    EXPECT_EQ(d->text(record()), "19930105MÜLLER   ");
    // Numbers sort by value through their keys.
    auto n = compile("RECID - 200");
    // Numeric keys are 8 bytes here. RECID - 200 is -77 and RECID - 100 is 23, so the first key
    // must compare lower bytewise.
    char k1[8], k2[8];
    n->key(record(), k1);
    auto m = compile("RECID - 100");
    m->key(record(), k2);
    EXPECT_LT(std::memcmp(k1, k2, 8), 0);
}

TEST(ExpressionUpper, AccentedLettersOfSeveralScripts) {
    char out[64];
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc xyz 09", "ABC XYZ 09"}, {"àéîõüÿ", "ÀÉÎÕÜŸ"}, {"ąčęłńőšžŀ", "ĄČĘŁŃŐŠŽĿ"},
        {"αβγωάς", "ΑΒΓΩΆΣ"},         {"жёяџ", "ЖЁЯЏ"},     {"ßı€", "ßı€"},
    };
    for (const auto& c : cases) {
        // upper writes exactly as many bytes as it reads. Each case therefore keeps the same byte
        // length, and ß, ı and € come back unchanged.
        ASSERT_LT(c.in.size(), sizeof out);
        ledgerly::engine::text::upper(c.in.data(), out, c.in.size());
        EXPECT_EQ(std::string(out, c.in.size()), c.out) << c.in;
    }
}

// `needle $ UPPER(field)` and `needle $ field` search the record's bytes where they lie; the
// same terms over `field + ''` take the general path (the field copied, then upper-cased
// whole). Both must agree on every text: blanks, padding, NULs, accents, cut characters and
// Windows-1252 bytes, the needle ASCII or not.
TEST(ExpressionContains, FieldSearchAgreesWithTheGeneralPath) {
    auto table = Table::create(freshDir("contains") + "/C.DBF", {{"TEXT", 'C', 24, 0}});
    ASSERT_TRUE(table);
    const RecordLayout& layout = table->layout();
    const uint32_t width = 24;
    std::vector<std::string> texts = {
        "",
        "apple pie",
        "APPLE",
        "  Apple  ",
        "ends with apple apple ap",  // exactly the width
        std::string("nul\0apple\0", 11),
        "élan Élan ÉLAN",
        "жёлтое ЯБЛОКО",
        "caf\xe9 apple",                // Windows-1252: decoded first
        "abc\xc3",                      // a cut character at the end
        "\xc3\xa9\xc3 apple \xe2\x82",  // cut characters inside
        "\xd1\x90x",                    // upper-cased to another first byte
        "nul end\0",
    };
    // A fixed seed makes the random texts and needles the same on every run.
    std::mt19937 random(5);
    // The alphabet mixes ASCII letters and blanks with UTF-8 lead and continuation bytes. It also
    // holds 0xE9, which is é in Windows-1252, so the random texts include cut and invalid
    // sequences.
    const char alphabet[] = {'a', 'A', 'p', 'P', ' ', 'e', '\xc3', '\xa9', '\x89', '\xe9', 'z'};
    for (int i = 0; i < 400; ++i) {
        // Lengths run from 0 to 24, so some texts are empty and some fill the field exactly.
        std::string t(random() % (width + 1), ' ');
        for (char& c : t) {
            c = alphabet[random() % sizeof alphabet];
        }
        texts.push_back(t);
    }
    std::vector<std::string> needles = {
        "APPLE", "apple",  "PLE ", "P", " ",
        "  ",    "E  ",    "AP",   "É", "ÉLAN",
        "CAFÉ",  "ЯБЛОКО", "Ѐ",    "Z", "AAAAAAAAAAAAAAAAAAAAAAAAA"};
    for (int i = 0; i < 60; ++i) {
        std::string n(1 + random() % 4, ' ');
        for (char& c : n) {
            c = alphabet[random() % sizeof alphabet];
        }
        needles.push_back(n);
    }
    // Byte 0 of the buffer stays blank, and the field text is copied in from byte 1.
    std::vector<char> record(layout.recordLength(), ' ');
    Status st;
    for (const std::string& needle : needles) {
        // Square brackets delimit the literal. No needle and no alphabet byte is ']', which would
        // end it early.
        const std::string lit = "[" + needle + "]";
        auto upperField = Expression::compile(lit + " $ UPPER(TEXT)", layout, &st);
        auto upperCopy = Expression::compile(lit + " $ UPPER(TEXT + '')", layout, &st);
        auto plainField = Expression::compile(lit + " $ TEXT", layout, &st);
        auto plainCopy = Expression::compile(lit + " $ (TEXT + '')", layout, &st);
        // All four compiles share one status, so a failure message shows only the last error.
        ASSERT_TRUE(upperField && upperCopy && plainField && plainCopy) << st.toString();
        for (const std::string& text : texts) {
            // The whole field is set back to blanks first, so no text leaves bytes behind for the
            // next one.
            std::fill(record.begin() + 1, record.end(), ' ');
            // Texts longer than 24 bytes are cut to the field width.
            std::memcpy(record.data() + 1, text.data(), std::min<size_t>(text.size(), width));
            EXPECT_EQ(upperField->logical(record.data()), upperCopy->logical(record.data()))
                << needle << " in " << text;
            EXPECT_EQ(plainField->logical(record.data()), plainCopy->logical(record.data()))
                << needle << " in " << text;
        }
    }
    // A few answers stated outright, so that both paths cannot be wrong together.
    auto apple = Expression::compile("'APPLE' $ UPPER(TEXT)", layout, &st);
    auto blanks = Expression::compile("'E  ' $ UPPER(TEXT)", layout, &st);
    auto accented = Expression::compile("'ÉLAN' $ UPPER(TEXT)", layout, &st);
    // The text is not cut to the width here, so every text given to it must fit within 24 bytes.
    auto fill = [&](std::string_view text) {
        std::fill(record.begin() + 1, record.end(), ' ');
        std::memcpy(record.data() + 1, text.data(), text.size());
        return record.data();
    };
    EXPECT_TRUE(apple->logical(fill("an aPPle")));
    EXPECT_FALSE(apple->logical(fill("an appl")));
    EXPECT_TRUE(apple->logical(fill("caf\xe9 apple")));
    // "THE" followed by the blank padding contains "E  ".
    EXPECT_TRUE(blanks->logical(fill("the")));  // into the padding
    // The 23 characters leave one blank of padding. After "THE" comes "F" and after the final "E"
    // only one blank, so "E  " never occurs.
    EXPECT_FALSE(blanks->logical(fill("ends with the fine line")));
    EXPECT_TRUE(accented->logical(fill("vital élan")));
    // Case is folded but accents are not: E does not match É.
    EXPECT_FALSE(accented->logical(fill("vital elan")));
}

TEST(TextCodec, WindowsBytesAndUtf8Cuts) {
    namespace text = ledgerly::engine::text;
    // Every Windows-1252 byte, the five undefined ones included, comes back from its UTF-8.
    std::string all;
    // Byte 0 is left out, so the text holds the 255 bytes from 1 to 255.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string utf8 = text::fromWindows1252(all);
    EXPECT_TRUE(text::isValidUtf8(utf8));
    std::string back;
    ASSERT_TRUE(text::toWindows1252(utf8, &back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(text::fromWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(text::fromWindows1252("\x80\x93\xE9"), "€“é");
    // These characters have no Windows-1252 form, so the conversion reports failure.
    EXPECT_FALSE(text::toWindows1252("日本", &back));
    // A lone 0xE9 is not valid UTF-8 input, so this conversion fails too.
    EXPECT_FALSE(text::toWindows1252("caf\xE9", &back));
    // The raw-buffer form writes whole characters only.
    char out[8];
    // With 6 bytes of room, 'a' takes 1 and the first € takes 3. The second € would need 3 more, 7
    // in all, so it is left out and 4 is returned.
    EXPECT_EQ(text::fromWindows1252("a\x80\x80", 3, out, 6), 4u);
    EXPECT_EQ(std::string(out, 4), "a€");

    struct Cut {
        std::string s;
        size_t max, expected;
    } cuts[] = {{"aé", 2, 1},
                {"aé", 3, 3},
                {"€x", 2, 0},
                {"😀", 3, 0},
                {"a\xE9"
                 "b",
                 2, 2}};
    // The result is the longest prefix within max that splits no character. Thus "aé" with max 2
    // gives 1, because é takes bytes 1 and 2. A lone 0xE9 followed by 'b' counts as a single byte,
    // so "a\xE9b" with max 2 gives 2.
    for (const auto& c : cuts) {
        EXPECT_EQ(text::cutLength(c.s, c.max), c.expected) << c.s << " " << c.max;
    }
}

// Positions are byte offsets from 0. An unclosed quote points at its opening quote, for example 8
// in "FNAME = 'abc". A missing ')' points at the end of the text, 10 in "(RECID = 1". A SUBSTR
// argument out of range points at that argument, 14 for a start of 11 in a 10-byte field.
TEST_F(ExpressionTest, ErrorsCarryPositions) {
    struct Case {
        std::string expr;
        int position;
    } cases[] = {
        {"'abc", 0},
        {"FNAME = 'abc", 8},
        {"(RECID = 1", 10},
        {"RECID = 1)", 9},
        {"NOPE = 1", 0},
        {"FNAME = NOPE(1)", 8},
        {"SUBSTR(FNAME, 0, 2) = 'a'", 14},
        {"SUBSTR(FNAME, 11, 2) = 'a'", 14},
        {"SUBSTR(FNAME, 1, -2) = 'a'", 17},
        {"SUBSTR(FNAME) = 'a'", 0},
        {"RECID = 'a'", 6},
        {"FNAME + 1", 6},
        {"RECID .AND. .T.", 6},
        {".FOO.", 0},
        {"", 0},
        {"RECID = ", 8},
        {"UPPER(RECID)", 6},
        {"[abc", 0},
        {"\"abc", 0},
        {"RECID = 1 @", 10},
        {"RECID = 1" + std::string(400, '0'), 8},
        {"SUBSTR(FNAME, 1, 123456789012345678901234)", 17},
    };
    for (const auto& c : cases) {
        Status st;
        EXPECT_FALSE(compile(c.expr, &st)) << c.expr;
        EXPECT_EQ(st.code, Status::Code::BadExpression) << c.expr;
        EXPECT_EQ(st.position, c.position) << c.expr << ": " << st.toString();
    }
    // Deep nesting is refused instead of exhausting the stack.
    Status st;
    // 5000 nested parentheses must be refused with BadExpression.
    EXPECT_FALSE(compile(std::string(5000, '(') + "1" + std::string(5000, ')'), &st));
    EXPECT_EQ(st.code, Status::Code::BadExpression);
}

}  // namespace
