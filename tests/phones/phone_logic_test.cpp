// The widget-free rules of the telephone directory: names, telephone count, list lines, queries.
#include <gtest/gtest.h>

#include "phones/phone_entry.h"
#include "phones/phone_list_line.h"
#include "phones/phone_query.h"
#include "store/query_text.h"

namespace ledgerly {
namespace {

// Checks the phone entry, list line and query helpers without any table or window. It covers name
// capitalisation, counting of numbers, trimming, and how a ten-character option string picks sort
// order, line layout and direction. It also covers how search text and a seven-flag field string
// become a query expression. Every check compares exact strings, so a change in spacing or
// operator text fails here.
TEST(PhoneEntry, FirstLetterOnlyAToZIsUpperCased) {
    struct Case {
        std::string in, out;
    } cases[] = {{"smith", "Smith"},     {"Smith", "Smith"}, {"", ""},
                 {"1st", "1st"},         {" bob", " bob"},   {"élan", "élan"},
                 {"o'brien", "O'brien"}, {"z", "Z"}};
    for (const Case& c : cases) {
        PhoneEntry e;
        // The same input goes into all three name fields, so one call shows each is treated alike:
        // only an ASCII a-to-z first byte is raised, so "élan", "1st" and " bob" stay as they are.
        e.lastName = e.firstName = e.company = c.in;
        e.capitalizeNames();
        EXPECT_EQ(e.lastName, c.out) << c.in;
        EXPECT_EQ(e.firstName, c.out) << c.in;
        EXPECT_EQ(e.company, c.out) << c.in;
    }
}

TEST(PhoneEntry, CountsGivenNumbersAndBlanksCountAsGiven) {
    PhoneEntry e;
    EXPECT_EQ(e.countPhones(), 0);
    e.fax = "555-1234";
    EXPECT_EQ(e.countPhones(), 1);
    e.homePhone = "1";
    // A blank-only work number still counts, so three set fields give 3: countPhones tests for
    // emptiness, not for visible text.
    e.workPhone = "  ";
    EXPECT_EQ(e.countPhones(), 3);
}

TEST(PhoneEntry, TrailingBlanksOnlyAreRemoved) {
    EXPECT_EQ(trimTrailingBlanks("  a b  "), "  a b");
    EXPECT_EQ(trimTrailingBlanks("     "), "");
    // Only spaces are trimmed; the tab before the final space survives.
    EXPECT_EQ(trimTrailingBlanks("a\t "), "a\t");
}

TEST(PhoneListLine, OrderAndDirectionFollowTheOptionString) {
    struct Case {
        const char* options;
        const char* sort;
        const char* line;
        bool ascending;
    } cases[] = {
        {"0100000000", "FNAME+LNAME+COMPANY", "Ann Lee Acme", true},
        {"1100000000", "LNAME+FNAME+COMPANY", "Lee Ann Acme", true},
        {"2000000000", "COMPANY+FNAME+LNAME", "Acme Ann Lee", false},
        {"3000000000", "COMPANY+LNAME+FNAME", "Acme Lee Ann", false},
        {"9100000000", "", "", true},
        {"", "", "", false},
        {"1", "LNAME+FNAME+COMPANY", "Lee Ann Acme", false},
    };
    for (const Case& c : cases) {
        // The first option character picks the field order (0 first-last-company, 1
        // last-first-company, 2 and 3 company first); any other digit or an empty string gives no
        // sort and an empty line. Only a '1' in the second place is ascending, so "1" alone is
        // descending.
        EXPECT_EQ(phoneSortExpression(c.options), c.sort) << c.options;
        // Each value loses its trailing blanks and the three are joined with single spaces.
        EXPECT_EQ(phoneListLine("Ann   ", "Lee  ", "Acme   ", c.options), c.line) << c.options;
        EXPECT_EQ(phoneListAscending(c.options), c.ascending) << c.options;
    }
}

TEST(PhoneListLine, EmptyValuesLeaveTheirBlanks) {
    // Empty values keep their separating spaces, so Lee gets a blank on each side; "   " trims to
    // empty, giving "  Acme".
    EXPECT_EQ(phoneListLine("", "Lee", "", "0100000000"), " Lee ");
    EXPECT_EQ(phoneListLine("   ", "", "Acme", "1100000000"), "  Acme");
}

TEST(PhoneQuery, SmithInLastNameAndCompany) {
    EXPECT_EQ(buildPhoneQuery("smith", "0110000", false, false),
              "'SMITH'  $ UPPER(LNAME) .OR. 'SMITH'  $ UPPER(COMPANY)");
}

TEST(PhoneQuery, FourFragmentsPerMatchCaseAndBeginningOfWord) {
    // Without match case both the text and the field are upper-cased; beginning of word swaps the
    // $ containment test for equality with SUBSTR(field,1,1).
    EXPECT_EQ(buildPhoneQuery("ann", "1000000", false, false), "'ANN'  $ UPPER(FNAME)");
    EXPECT_EQ(buildPhoneQuery("ann", "1000000", false, true), "'ANN'  = SUBSTR(UPPER(FNAME),1,1)");
    EXPECT_EQ(buildPhoneQuery("ann", "1000000", true, false), "'ann'  $ FNAME");
    EXPECT_EQ(buildPhoneQuery("ann", "1000000", true, true), "'ann'  = SUBSTR(FNAME,1,1)");
}

TEST(PhoneQuery, TelephonesIgnoreTheOptionsAndBoxesGoInVisitingOrder) {
    // The fourth flag covers HOME, WORK and FAX together, always in the plain containment form
    // whatever the beginning flag says; the text is still upper-cased when case doesn't matter.
    EXPECT_EQ(buildPhoneQuery("5a", "0001000", false, true),
              "'5A' $ HOME.OR. '5A' $ WORK.OR. '5A' $ FAX");
    EXPECT_EQ(buildPhoneQuery("x", "1111111", true, false),
              "'x'  $ FNAME .OR. 'x'  $ LNAME .OR. 'x'  $ COMPANY .OR. 'x'  $ ADDRESS .OR. "
              "'x'  $ ADDRESSB .OR. 'x' $ HOME.OR. 'x' $ WORK.OR. 'x' $ FAX .OR. 'x'  $ NOTES");
    // No flag set gives an empty expression.
    EXPECT_EQ(buildPhoneQuery("x", "0000000", false, false), "");
}

TEST(PhoneQuery, LiteralKeepsAnyTextExact) {
    struct Case {
        const char* text;
        const char* literal;
    } cases[] = {
        {"O'Brien", "\"O'Brien\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"[x]", "'[x]'"},
        {"a'b\"c", "[a'b\"c]"},
        {"a'b\"c]d", "([a'b\"c]+']d')"},
        {"']\"", "(\"']\"+'\"')"},
        {"", "''"},
    };
    for (const Case& c : cases) {
        // Text without a single quote goes in single quotes, with one in double quotes, with both
        // kinds in brackets. Text holding all three delimiters is split into concatenated pieces,
        // and empty text becomes ''.
        EXPECT_EQ(queryTextLiteral(c.text), c.literal) << c.text;
    }
}

TEST(PhoneQuery, UpperCaseIsTheEnginesUpper) {
    // Accented letters are raised, but ß is left as it is.
    EXPECT_EQ(queryUpper("o'brien é ß"), "O'BRIEN É ß");
}

}  // namespace
}  // namespace ledgerly
