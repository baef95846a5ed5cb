// Other programs read our tables and we read theirs: Debian's python3-dbfread reads every
// kind of value we write, and a table written by GDAL's ogr2ogr opens and scans here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

namespace {

// The skip checks and the reading script both use this one interpreter.
const char* kPython = "/usr/bin/python3";

// Returns everything the command writes to its standard output, or an empty string if it cannot be
// started. The exit status is ignored.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) {
        out.append(buf, n);
    }
    ::pclose(p);
    return out;
}

// Gives two lowercase hex digits per byte, the same form as Python's bytes.hex(). Text can then be
// compared exactly, whatever bytes it holds.
std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The module counts as present only when the import prints exactly "1" and a newline.
bool haveDbfread() {
    return ::access(kPython, X_OK) == 0 &&
           run(std::string(kPython) + " -c 'import dbfread; print(1)' 2>/dev/null") == "1\n";
}

}  // namespace

TEST(Interop, DbfreadReadsWhatWeWrite) {
    if (!haveDbfread()) {
        GTEST_SKIP() << "python3-dbfread for /usr/bin/python3 is not installed";
    }
    std::string dir = freshDir("dbfread");
    std::string path = dir + "/G.DTG";
    // Sets up one field of each kind the reader checks: text, date, long text, integer, and a
    // number with 2 decimals.
    auto t = Table::create(path, {{"TITLE", 'C', 40, 0},
                                  {"THEDATE", 'D', 8, 0},
                                  {"GLOSSARY", 'C', 4000, 0},
                                  {"RECID", 'N', 12, 0},
                                  {"AMOUNT", 'N', 8, 2}});
    ASSERT_TRUE(t);
    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += "Zeile " + std::to_string(i) + " – Grüße\r\n";
    }
    longText = longText.substr(0, 4000 - 10);
    while (longText.back() == ' ') {
        longText.pop_back();  // trailing blanks are never kept
    }
    struct Row {
        std::string title, date, text;
        int recid;
        std::string amount;
        bool deleted;
    } rows[] = {
        {"Äpfel und Birnen", "19930105", longText, 1, "12.50", false},
        {"Deleted one", "20001231", "gone", 2, "-3.25", true},
        {"", "19991231", "", -77, "0.00", false},
        {"Ωmega", "20380119", std::string(4000, 'x'), 123456789, "99999.99", false},
    };
    for (const auto& r : rows) {
        t->appendStart();
        t->assign(t->field("TITLE"), r.title);
        t->assign(t->field("THEDATE"), r.date);
        t->assign(t->field("GLOSSARY"), r.text);
        t->assignInt(t->field("RECID"), r.recid);
        t->assign(t->field("AMOUNT"), r.amount);
        ASSERT_TRUE(t->append());
        // The test expects deleteRecord to act on the record just appended.
        if (r.deleted) {
            ASSERT_TRUE(t->deleteRecord());
        }
    }
    ASSERT_TRUE(t->close());

    std::string script = dir + "/read.py";
    // The script prints each field descriptor first, then the live records, then the deleted ones.
    // Each value is hex-encoded UTF-8, and strict decoding makes any invalid byte an error.
    std::ofstream(script) << R"(import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='utf-8', char_decode_errors='strict')
for f in t.fields:
    print('F', f.name, f.type, f.length, f.decimal_count)
def show(kind, recs):
    for r in recs:
        v = [r['TITLE'], r['THEDATE'].strftime('%Y%m%d'), r['GLOSSARY'], str(r['RECID']),
             '%.2f' % r['AMOUNT']]
        print(kind, ' '.join(x.encode('utf-8').hex() for x in v))
show('R', t)
show('D', t.deleted)
)";
    // Standard error is merged in, so a Python traceback shows up as a mismatch with its text in
    // the output.
    std::string out = run(std::string(kPython) + " " + script + " " + path + " 2>&1");

    std::string expected =
        "F TITLE C 40 0\nF THEDATE D 8 0\nF GLOSSARY C 4000 0\nF RECID N 12 0\n"
        "F AMOUNT N 8 2\n";
    std::string live, deleted;
    // Lines are built in the order the script prints them: live records first, then deleted ones.
    // The text passes through to_string and the row's amount strings, matching str() and '%.2f' on
    // the Python side.
    for (const auto& r : rows) {
        std::string line = hex(r.title) + " " + hex(r.date) + " " + hex(r.text) + " " +
                           hex(std::to_string(r.recid)) + " " + hex(r.amount) + "\n";
        (r.deleted ? deleted : live) += (r.deleted ? "D " : "R ") + line;
    }
    expected += live + deleted;
    // Line by line, so a failure shows the record that differs.
    auto lines = [](const std::string& s) {
        std::vector<std::string> v;
        size_t at = 0;
        for (size_t nl; (nl = s.find('\n', at)) != std::string::npos; at = nl + 1) {
            v.push_back(s.substr(at, nl - at));
        }
        return v;
    };
    auto got = lines(out), want = lines(expected);
    // The line counts are compared first, so a short or failed run shows the start of the output.
    ASSERT_EQ(got.size(), want.size()) << out.substr(0, 2000);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], want[i]) << "line " << i;
    }
}

TEST(Interop, TableWrittenByOgr2ogrOpensAndScans) {
    if (::access("/usr/bin/ogr2ogr", X_OK) != 0) {
        GTEST_SKIP() << "ogr2ogr (gdal-bin) is not installed";
    }
    std::string dir = freshDir("ogr");
    // With AUTODETECT_TYPE, ogr2ogr gives the CSV columns real types, so WHEN arrives as a date
    // field.
    std::ofstream(dir + "/in.csv") << "NAME,CITY,AMOUNT,WHEN\n"
                                      "Zoe,Köln,12,2020-01-05\n"
                                      "Anna,Paris,7,1999-12-31\n"
                                      "Bert,Oslo,-3,2001-02-03\n";
    // The ogr2ogr log is kept only to explain a failure to open.
    std::string log = run("cd " + dir +
                          " && /usr/bin/ogr2ogr -f 'ESRI Shapefile' out.dbf in.csv "
                          "-oo AUTODETECT_TYPE=YES 2>&1");
    Status st;
    auto t = Table::open(dir + "/out.dbf", &st);
    ASSERT_TRUE(t) << st.toString() << "\n" << log;
    EXPECT_EQ(t->recordCount(), 3);
    ASSERT_TRUE(t->field("NAME").valid());
    EXPECT_EQ(t->fieldInfo(t->field("WHEN")).type, 'D');
    Relation rel(*t);
    ASSERT_TRUE(rel.setSort("UPPER(NAME)"));
    // Zoe and Anna pass because AMOUNT > 0. Bert, with -3, passes only through the 'SL' in OSLO.
    ASSERT_TRUE(rel.setQuery("AMOUNT > 0 .OR. 'SL' $ UPPER(CITY)"));
    std::vector<std::string> seen;
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
        seen.push_back(t->text(t->field("NAME")) + "/" + t->text(t->field("CITY")) + "/" +
                       std::to_string(t->integer(t->field("AMOUNT"))) + "/" +
                       t->text(t->field("WHEN")));
    }
    // Dates come back in YYYYMMDD form.
    EXPECT_EQ(seen, (std::vector<std::string>{"Anna/Paris/7/19991231", "Bert/Oslo/-3/20010203",
                                              "Zoe/Köln/12/20200105"}));
    // We can add to it and it stays readable.
    ASSERT_TRUE(t->openIndex(dir + "/out.idx").code == Status::Code::NotFound);
    t->appendStart();
    t->assign(t->field("NAME"), "Neu");
    ASSERT_TRUE(t->append());
    ASSERT_TRUE(t->close());
    // Reopening from disk shows the appended record was written, giving a count of 4.
    EXPECT_EQ(Table::open(dir + "/out.dbf")->recordCount(), 4);
}
