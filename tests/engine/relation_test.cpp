// Relations and the index file over real tables: order, queries, tags kept right through
// append, change and pack, and damaged indexes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

namespace {

std::unique_ptr<Table> makePhones(const std::string& dir, bool withIndex = true) {
    auto t = Table::create(dir + "/P.DTP", phoneFields());
    if (withIndex) {
        EXPECT_TRUE(t->createIndex(dir + "/P.DPX", phoneTags()));
    }
    // Record order differs from name order; two Anns with the same key keep record order.
    addPhone(*t, "Smith", "Bob", "Acme", 10);
    addPhone(*t, "Jones", "Ann", "Zeta", 20);
    addPhone(*t, "Brown", "Carl", "", 30);
    addPhone(*t, "Jones", "Ann", "Zeta", 40);
    addPhone(*t, "Adams", "Joanna", "Beta", 0);
    return t;
}

void overwrite(const std::string& path, long offset, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

}  // namespace

// Rows written on Windows hold Windows-1252 bytes, ours UTF-8: searches and sorts see one text.
TEST(Relation, WindowsAndUtf8RowsAreFoundAndSortedTogether) {
    auto t = makePhones(freshDir("rel_mixed"), false);
    addPhone(*t, "M\xFCller", "\xC9lise", "\x80 Bank", 50);  // Windows-1252
    addPhone(*t, "Müller", "Élan", "", 60);
    addPhone(*t, "Über", "Øyvind", "", 70);
    addPhone(*t, "Nagel", "Ölaf", "", 80);
    EXPECT_EQ(scan(*t, "'MÜLLER' $ UPPER(LNAME)", ""), (std::vector<int>{6, 7}));
    EXPECT_EQ(scan(*t, "'€' $ COMPANY", ""), (std::vector<int>{6}));
    // Beginning of word: the first character, not the first byte.
    EXPECT_EQ(scan(*t, "'ÉLAN'  = SUBSTR(UPPER(FNAME),1,1)", ""), (std::vector<int>{6, 7}));
    EXPECT_EQ(scan(*t, "'ÜBER'  = SUBSTR(UPPER(LNAME),1,1)", ""), (std::vector<int>{8}));
    EXPECT_EQ(scan(*t, "SUBSTR(LNAME,2,1) = 'ü'", ""), (std::vector<int>{6, 7}));
    // Both Müllers sort together, between Jones and Nagel; Über comes after the ASCII letters.
    EXPECT_EQ(scan(*t, "", "UPPER(LNAME)"), (std::vector<int>{5, 3, 2, 4, 6, 7, 9, 1, 8}));
}

TEST(Relation, SortQueryAndRecordOrder) {
    auto t = makePhones(freshDir("rel_sort"));
    EXPECT_EQ(scan(*t, "", ""), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scan(*t, "", "FNAME+LNAME+COMPANY"), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(scan(*t, "", "LNAME+FNAME+COMPANY"), (std::vector<int>{5, 3, 2, 4, 1}));
    EXPECT_EQ(scan(*t, "", "COMPANY+FNAME+LNAME"), (std::vector<int>{3, 1, 5, 2, 4}));
    EXPECT_EQ(scan(*t, "", "RECID"), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(scan(*t, "'ANN' $ UPPER(FNAME) .OR. 'ANN' $ UPPER(LNAME)", "FNAME+LNAME+COMPANY"),
              (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(scan(*t, "'S' = SUBSTR(UPPER(LNAME),1,1)", ""), (std::vector<int>{1}));
    EXPECT_EQ(scan(*t, "RECID = 99", ""), (std::vector<int>{}));
    // skip walks both ways and stops at the ends.
    Relation rel(*t);
    ASSERT_TRUE(rel.setSort("RECID"));
    ASSERT_TRUE(rel.top());
    EXPECT_EQ(rel.matchCount(), 5);
    EXPECT_FALSE(rel.skip(-1));
    EXPECT_TRUE(rel.skip(4));
    EXPECT_EQ(t->recordNumber(), 4);
    EXPECT_FALSE(rel.skip(1));
}

TEST(Relation, BadQueryYieldsNothingAndSaysWhy) {
    auto t = makePhones(freshDir("rel_bad"));
    for (const char* q :
         {"LNAME = 'x", "NOPE = 1", "(RECID = 1", "RECID + 1", "SUBSTR(LNAME,0,1) = 'a'"}) {
        Status st;
        EXPECT_TRUE(scan(*t, q, "", &st).empty()) << q;
        EXPECT_EQ(st.code, Status::Code::BadExpression) << q;
    }
    Status st;
    EXPECT_TRUE(scan(*t, "", "LNAME+", &st).empty());
    EXPECT_EQ(st.code, Status::Code::BadExpression);
    // A good query set after a bad sort does not hide the sort's error.
    Relation rel(*t);
    EXPECT_FALSE(rel.setSort("UPPER("));
    EXPECT_TRUE(rel.setQuery("RECID > 0"));
    EXPECT_FALSE(rel.top());
    EXPECT_EQ(rel.status().code, Status::Code::BadExpression);
    EXPECT_TRUE(rel.setSort("LNAME"));
    EXPECT_TRUE(rel.top());
    EXPECT_TRUE(rel.status());
}

TEST(Relation, FindByTagStaysRightThroughAppendChangeAndPack) {
    std::string dir = freshDir("rel_tag");
    auto t = makePhones(dir);
    EXPECT_EQ(scan(*t, "RECID = 30", ""), (std::vector<int>{3}));
    EXPECT_EQ(scan(*t, "RECID = 30 .AND. LNAME = 'Brown'", ""), (std::vector<int>{3}));
    EXPECT_EQ(scan(*t, "RECID = 30 .AND. LNAME = 'Smith'", ""), (std::vector<int>{}));
    ASSERT_TRUE(addPhone(*t, "New", "One", "", 50));
    EXPECT_EQ(scan(*t, "RECID = 50", ""), (std::vector<int>{6}));
    // A change of the key moves the record within the tag.
    ASSERT_TRUE(t->go(1));
    t->assignInt(t->field("RECID"), 60);
    ASSERT_TRUE(t->flush());
    EXPECT_EQ(scan(*t, "RECID = 10", ""), (std::vector<int>{}));
    EXPECT_EQ(scan(*t, "RECID = 60", ""), (std::vector<int>{1}));
    // Delete record 2 and pack: records behind it move down, the tag follows.
    ASSERT_TRUE(t->go(2));
    ASSERT_TRUE(t->deleteRecord());
    EXPECT_EQ(scan(*t, "RECID = 20", ""), (std::vector<int>{}));  // deleted: not visited
    // The tag's order skips the deleted record and applies the query on the rest.
    EXPECT_EQ(scan(*t, "", "RECID"), (std::vector<int>{5, 3, 4, 6, 1}));
    EXPECT_EQ(scan(*t, "LNAME = 'Jones'", "RECID"), (std::vector<int>{4}));
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(scan(*t, "RECID = 50", ""), (std::vector<int>{5}));
    EXPECT_EQ(scan(*t, "RECID = 40", ""), (std::vector<int>{3}));
    ASSERT_TRUE(t->close());

    // Everything survives a reopen, including the log of changes made without loading.
    auto again = Table::open(dir + "/P.DTP");
    ASSERT_TRUE(again->openIndex(dir + "/P.DPX"));
    ASSERT_TRUE(addPhone(*again, "Later", "Added", "", 70));
    ASSERT_TRUE(again->close());
    again = Table::open(dir + "/P.DTP");
    ASSERT_TRUE(again->openIndex(dir + "/P.DPX"));
    EXPECT_EQ(scan(*again, "RECID = 70", ""), (std::vector<int>{6}));
    EXPECT_EQ(scan(*again, "RECID = 60", ""), (std::vector<int>{1}));
    EXPECT_EQ(scan(*again, "RECID = 30", ""), (std::vector<int>{2}));
}

TEST(Relation, FindThroughTagExaminesOnlyTheMatches) {
    std::string dir = freshDir("rel_logn");
    auto t = Table::create(dir + "/P.DTP", phoneFields());
    ASSERT_TRUE(t->createIndex(dir + "/P.DPX", phoneTags()));
    for (int i = 1; i <= 2000; ++i) {
        ASSERT_TRUE(addPhone(*t, "L", "F", "C", (i * 7919) % 2003));
    }
    Relation rel(*t);
    ASSERT_TRUE(rel.setQuery("RECID = 7919"));  // every stored RECID is below 2003
    EXPECT_FALSE(rel.top());
    EXPECT_EQ(rel.examined(), 0);
    ASSERT_TRUE(rel.setQuery("RECID = 1910"));
    ASSERT_TRUE(rel.top());
    EXPECT_EQ(rel.examined(), 1);
    EXPECT_EQ(t->integer(t->field("RECID")), 1910);
    // Without the index the same query reads every record.
    t->close();
    auto plain = Table::open(dir + "/P.DTP");
    Relation scanAll(*plain);
    ASSERT_TRUE(scanAll.setQuery("RECID = 1910"));
    ASSERT_TRUE(scanAll.top());
    EXPECT_EQ(scanAll.examined(), 2000);
}

TEST(Relation, LongLogIsMergedAndStillAnswers) {
    std::string dir = freshDir("rel_log");
    {
        auto t = Table::create(dir + "/R.DTR", {{"RDATE", 'C', 20, 0}, {"RECID", 'N', 12, 0}});
        ASSERT_TRUE(t->createIndex(dir + "/R.DRX", {{"ID_TAG", "RECID"}, {"DATE_TAG", "RDATE"}}));
    }
    // 1,500 one-record sessions: each opens, appends and closes.
    for (int i = 1; i <= 1500; ++i) {
        auto t = Table::open(dir + "/R.DTR");
        ASSERT_TRUE(t->openIndex(dir + "/R.DRX")) << i;
        t->appendStart();
        char date[32];
        std::snprintf(date, sizeof date, "1995%04d0900", 2000 - i);
        t->assign(t->field("RDATE"), date);
        t->assignInt(t->field("RECID"), i);
        ASSERT_TRUE(t->append());
    }
    auto t = Table::open(dir + "/R.DTR");
    ASSERT_TRUE(t->openIndex(dir + "/R.DRX"));
    EXPECT_EQ(scan(*t, "RECID = 777", ""), (std::vector<int>{777}));
    std::vector<int> byDate = scan(*t, "", "RDATE");
    ASSERT_EQ(byDate.size(), 1500u);
    EXPECT_EQ(byDate.front(), 1500);
    EXPECT_EQ(byDate.back(), 1);
    EXPECT_EQ(scan(*t, "SUBSTR(RDATE, 1, 8) = '19950501'", "RDATE"), (std::vector<int>{1499}));
}

// Appends in one opening write the header's count and the index log in blocks: another opener
// meanwhile sees only counted records, and after close every record is counted and found.
TEST(Relation, ALongRunOfAppendsIsCountedAndIndexedAtClose) {
    const std::string dir = freshDir("rel_run");
    auto t = Table::create(dir + "/R.DTR", {{"RDATE", 'C', 20, 0}, {"RECID", 'N', 12, 0}});
    ASSERT_TRUE(t->createIndex(dir + "/R.DRX", {{"ID_TAG", "RECID"}, {"DATE_TAG", "RDATE"}}));
    for (int i = 1; i <= 30000; ++i) {
        t->appendStart();
        t->assign(t->field("RDATE"), "1995" + std::to_string(100000 - i));
        t->assignInt(t->field("RECID"), i);
        ASSERT_TRUE(t->append());
        if (i == 20000) {
            auto meanwhile = Table::open(dir + "/R.DTR");
            ASSERT_TRUE(meanwhile);
            EXPECT_LE(meanwhile->recordCount(), 20000);
        }
    }
    ASSERT_TRUE(t->close());
    auto back = Table::open(dir + "/R.DTR");
    EXPECT_EQ(back->recordCount(), 30000);
    ASSERT_TRUE(back->openIndex(dir + "/R.DRX"));
    for (int id : {1, 14563, 29999, 30000}) {
        Relation rel(*back);
        ASSERT_TRUE(rel.setQuery("RECID = " + std::to_string(id)));
        ASSERT_TRUE(rel.top()) << id;
        EXPECT_EQ(back->recordNumber(), id);
        EXPECT_EQ(rel.examined(), 1);
    }
    EXPECT_EQ(scan(*back, "", "RDATE").front(), 30000);
}

TEST(Relation, DamagedOrForeignIndexOpensNull) {
    std::string dir = freshDir("rel_damage");
    std::string ix = dir + "/P.DPX";
    makePhones(dir)->close();
    auto reopen = [&]() {
        auto t = Table::open(dir + "/P.DTP");
        return t->openIndex(ix);
    };
    ASSERT_TRUE(reopen());
    std::string good;
    {
        std::ifstream in(ix, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto restore = [&]() { std::ofstream(ix, std::ios::binary | std::ios::trunc) << good; };
    struct Damage {
        const char* what;
        long offset;
        std::string bytes;
    } damage[] = {
        {"magic", 0, "X"},
        {"version", 8, "\x07"},
        {"record count", 16, "\x09"},
        {"header length", 12, "\xFF\xFF"},
        {"header length of 2 GB", 12, "\xFF\xFF\xFF\x7F"},
        {"tag expression", 62, "Q"},
    };
    for (const auto& d : damage) {
        restore();
        overwrite(ix, d.offset, d.bytes);
        Status st = reopen();
        EXPECT_EQ(st.code, Status::Code::Corrupt) << d.what << ": " << st.toString();
    }
    // Garbage, empty and truncated files.
    for (std::string bytes : {std::string("garbage"), std::string(), good.substr(0, 50)}) {
        std::ofstream(ix, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(reopen().code, Status::Code::Corrupt) << bytes.size();
    }
    restore();
    ASSERT_TRUE(reopen());
}

TEST(Relation, IndexOutOfStepOpensNullAndReindexRepairsIt) {
    std::string dir = freshDir("rel_reindex");
    std::string ix = dir + "/P.DPX";
    makePhones(dir)->close();
    {
        // Another writer adds a record without the index.
        auto t = Table::open(dir + "/P.DTP");
        ASSERT_TRUE(addPhone(*t, "No", "Index", "", 77));
    }
    auto t = Table::open(dir + "/P.DTP");
    EXPECT_EQ(t->openIndex(ix).code, Status::Code::Corrupt);
    EXPECT_FALSE(t->hasIndex());
    ASSERT_TRUE(t->createIndex(ix, phoneTags()));
    EXPECT_EQ(scan(*t, "RECID = 77", ""), (std::vector<int>{6}));
    t->close();

    // A record changed behind the index's back (same count): reindex puts it right.
    {
        auto raw = Table::open(dir + "/P.DTP");
        ASSERT_TRUE(raw->go(1));
        raw->assignInt(raw->field("RECID"), 555);
    }
    t = Table::open(dir + "/P.DTP");
    ASSERT_TRUE(t->openIndex(ix));
    EXPECT_EQ(scan(*t, "RECID = 555", ""), (std::vector<int>{}));  // the stale tag says 10
    ASSERT_TRUE(t->reindex());
    EXPECT_EQ(scan(*t, "RECID = 555", ""), (std::vector<int>{1}));
    EXPECT_EQ(scan(*t, "RECID = 10", ""), (std::vector<int>{}));
}

TEST(Relation, DamagedEntriesAreRebuiltFromTheTable) {
    std::string dir = freshDir("rel_heal");
    std::string ix = dir + "/P.DPX";
    makePhones(dir)->close();
    std::ifstream in(ix, std::ios::binary | std::ios::ate);
    long size = static_cast<long>(in.tellg());
    overwrite(ix, size - 3, "\x7F");  // inside the last entry
    auto t = Table::open(dir + "/P.DTP");
    ASSERT_TRUE(t->openIndex(ix));  // the header is fine
    EXPECT_EQ(scan(*t, "RECID = 40", ""), (std::vector<int>{4}));
    EXPECT_EQ(scan(*t, "RECID = 0", ""), (std::vector<int>{5}));
}

TEST(Relation, CheckedEntriesServeLaterOpensOnlyWhileTheFileIsUnchanged) {
    std::string dir = freshDir("rel_kept");
    std::string dbf = dir + "/P.DTP", ix = dir + "/P.DPX";
    makePhones(dir)->close();
    // Checked entries are kept only for a file written well before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    auto findIn = [&](int recid) {
        auto t = Table::open(dbf);
        EXPECT_TRUE(t->openIndex(ix));
        return scan(*t, "RECID = " + std::to_string(recid), "");
    };
    EXPECT_EQ(findIn(30), (std::vector<int>{3}));  // read, checked and kept

    // Kept entries that a change in this process takes over are its own to change.
    {
        auto t = Table::open(dbf);
        ASSERT_TRUE(t->openIndex(ix));
        EXPECT_EQ(scan(*t, "RECID = 20", ""), (std::vector<int>{2}));
        ASSERT_TRUE(addPhone(*t, "New", "One", "", 50));
        EXPECT_EQ(scan(*t, "RECID = 50", ""), (std::vector<int>{6}));
    }
    EXPECT_EQ(findIn(50), (std::vector<int>{6}));
    EXPECT_EQ(findIn(20), (std::vector<int>{2}));

    // Another writer replaces both files' bytes in place (same inodes, same sizes): the
    // record with RECID 30 is now the first.
    std::string other = freshDir("rel_kept_other");
    {
        auto t = Table::create(other + "/P.DTP", phoneFields());
        ASSERT_TRUE(t->createIndex(other + "/P.DPX", phoneTags()));
        for (int recid : {30, 20, 10, 40, 0, 50}) {
            ASSERT_TRUE(addPhone(*t, "Same", "Name", "", recid));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(findIn(30), (std::vector<int>{3}));  // kept again
    for (const char* name : {"/P.DTP", "/P.DPX"}) {
        std::ifstream in(other + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(std::filesystem::file_size(dir + name), bytes.size());
        overwrite(dir + name, 0, bytes);
    }
    EXPECT_EQ(findIn(30), (std::vector<int>{1}));
    EXPECT_EQ(findIn(10), (std::vector<int>{3}));
}

TEST(Relation, LockKeepsOtherOpenersOut) {
    std::string dir = freshDir("rel_lock");
    makePhones(dir, false)->close();
    auto a = Table::open(dir + "/P.DTP");
    auto b = Table::open(dir + "/P.DTP");
    ASSERT_TRUE(a && b);
    Relation rel(*a);
    ASSERT_TRUE(rel.lock());
    // Another descriptor (as another process would have) cannot take it.
    int fd = ::open((dir + "/P.DTP").c_str(), O_RDONLY);
    EXPECT_FALSE(Env::standard()->lock(fd, true));
    rel.unlock();
    EXPECT_TRUE(Env::standard()->lock(fd, true));
    Env::standard()->unlock(fd);
    // A write keeps the lock until the writer closes.
    ASSERT_TRUE(addPhone(*b, "Other", "Program", "", 99));
    EXPECT_FALSE(Env::standard()->lock(fd, true));
    EXPECT_EQ(scan(*b, "", "").size(), 6u);  // maps the file: the mapping must not pin the lock
    ASSERT_TRUE(b->close());
    EXPECT_TRUE(Env::standard()->lock(fd, true));
    Env::standard()->unlock(fd);
    ::close(fd);
    // The first opener sees the other's append once it locks.
    ASSERT_TRUE(rel.lock());
    EXPECT_EQ(a->recordCount(), 6);
    rel.unlock();
}

namespace {

struct Row {
    int recno;
    std::string first, last, company;
    int recid;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows(Table& t, const std::string& query, const std::string& sort, bool covering) {
    Relation rel(t);
    rel.setQuery(query);
    rel.setSort(sort);
    if (covering) {
        rel.setReadFields(
            {t.field("FNAME"), t.field("LNAME"), t.field("COMPANY"), t.field("RECID")});
    }
    std::vector<Row> out;
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
        out.push_back({t.recordNumber(), t.text(t.field("FNAME")), t.text(t.field("LNAME")),
                       t.text(t.field("COMPANY")), t.integer(t.field("RECID"))});
    }
    EXPECT_TRUE(rel.status());
    return out;
}

}  // namespace

// Enough records for several blocks of the one pass over the file, a deleted one among them,
// read with and without the covering read, with and without a tag on the sort.
TEST(Relation, CoveringReadGivesTheRowsOfAFullRead) {
    const std::string dir = freshDir("rel_covering");
    auto t = Table::create(dir + "/P.DTP", phoneFields());
    for (int i = 1; i <= 700; ++i) {
        ASSERT_TRUE(addPhone(*t, "Last" + std::to_string(i * 37 % 101),
                             "First" + std::to_string(i * 13 % 7), "Co" + std::to_string(i % 3),
                             i * 10, "notes " + std::to_string(i)));
    }
    ASSERT_TRUE(t->go(5));
    ASSERT_TRUE(t->deleteRecord());
    struct Case {
        const char* query;
        const char* sort;
    };
    const uint64_t limit = Table::mappedScanLimit();
    for (const Case& c : {Case{"", ""}, Case{"", "FNAME+LNAME+COMPANY"},
                          Case{"'5' $ LNAME", "LNAME+FNAME+COMPANY"}, Case{"RECID = 70", ""}}) {
        SCOPED_TRACE(std::string(c.query) + " / " + c.sort);
        const std::vector<Row> full = rows(*t, c.query, c.sort, false);
        EXPECT_FALSE(full.empty());
        EXPECT_EQ(rows(*t, c.query, c.sort, true), full);
        Table::mappedScanLimit() = 0;  // the same in blocks
        EXPECT_EQ(rows(*t, c.query, c.sort, false), full);
        EXPECT_EQ(rows(*t, c.query, c.sort, true), full);
        Table::mappedScanLimit() = limit;
    }
    const std::vector<Row> sorted = rows(*t, "", "FNAME+LNAME+COMPANY", false);
    EXPECT_EQ(sorted.size(), 699u);
    // A tag on the sort gives the same rows in the same order, built from the same pass.
    ASSERT_TRUE(
        t->createIndex(dir + "/P.DPX", {{"ID_TAG", "RECID"}, {"ORDER", "FNAME+LNAME+COMPANY"}}));
    EXPECT_EQ(rows(*t, "", "FNAME+LNAME+COMPANY", true), sorted);
    EXPECT_EQ(scan(*t, "RECID = 700", ""), (std::vector<int>{70}));
}

// Records a tag finds for `E = constant` are still put in the order of the sort.
TEST(Relation, RecordsFoundThroughATagAreSorted) {
    const std::string dir = freshDir("rel_tag_sorted");
    auto t = makePhones(dir, false);
    ASSERT_TRUE(addPhone(*t, "Jones", "Ann", "Alpha", 50));
    ASSERT_TRUE(t->createIndex(dir + "/P.DPX", {{"ID_TAG", "RECID"}, {"L_TAG", "LNAME"}}));
    Relation rel(*t);
    ASSERT_TRUE(rel.setQuery("LNAME = 'Jones'"));
    ASSERT_TRUE(rel.setSort("COMPANY"));
    std::vector<int> got;
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
        got.push_back(t->recordNumber());
    }
    EXPECT_EQ(got, (std::vector<int>{6, 2, 4}));
    EXPECT_EQ(rel.examined(), 3);
}

// A field left out of the covering read reads blank, and changing a record met that way
// changes only what was assigned: the record is read whole before the edit.
TEST(Relation, EditDuringACoveringReadKeepsTheFieldsNotRead) {
    auto t = makePhones(freshDir("rel_covering_edit"));
    ASSERT_TRUE(t->go(2));
    t->assign(t->field("NOTES"), "call after six");
    ASSERT_TRUE(t->flush());
    {
        Relation rel(*t);
        rel.setSort("RECID");
        rel.setReadFields({t->field("FNAME"), t->field("RECID")});
        bool found = false;
        for (bool ok = rel.top(); ok; ok = rel.skip()) {
            if (t->recordNumber() == 2) {
                found = true;
                EXPECT_EQ(t->text(t->field("NOTES")), "");
                EXPECT_EQ(t->text(t->field("FNAME")), "Ann");
                t->assign(t->field("COMPANY"), "Omega");
            }
        }
        EXPECT_TRUE(found);
    }
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(t->text(t->field("NOTES")), "call after six");
    EXPECT_EQ(t->text(t->field("COMPANY")), "Omega");
    EXPECT_EQ(t->text(t->field("LNAME")), "Jones");
}

namespace {

const std::vector<TagSpec> kOrderTags = {{"ID_TAG", "RECID"}, {"ORDER", "FNAME+LNAME+COMPANY"}};

void expectSameRowsBothWays(Table& t, const std::string& query, const std::string& sort) {
    SCOPED_TRACE(query + " / " + sort);
    const std::vector<Row> full = rows(t, query, sort, false);
    EXPECT_FALSE(full.empty());
    EXPECT_EQ(rows(t, query, sort, true), full);
}

}  // namespace

// A sorted scan whose fields all lie in tag keys (names in the order tag, RECID in ID_TAG) is
// answered from the index alone: the rows of a full read in the same order, for text in UTF-8
// and in Windows-1252, zero and negative numbers, and queries over the key fields.
TEST(Relation, IndexOnlyScanGivesTheRowsOfAFullRead) {
    const std::string dir = freshDir("rel_index_only");
    const std::string table = dir + "/P.DTP", index = dir + "/P.DPX";
    {
        auto t = Table::create(table, phoneFields());
        for (int i = 1; i <= 300; ++i) {
            ASSERT_TRUE(addPhone(*t, "Last" + std::to_string(i * 37 % 101),
                                 "First" + std::to_string(i * 13 % 7), "Co" + std::to_string(i % 3),
                                 i % 50 == 0 ? -i : i * 10));
        }
        ASSERT_TRUE(addPhone(*t, "Müller", "Élan", "", 0));
        ASSERT_TRUE(t->createIndex(index, kOrderTags));
        const char* sort = "FNAME+LNAME+COMPANY";
        for (const char* query : {"", "'5' $ LNAME", "'ÉLAN' $ UPPER(FNAME)", "RECID < 100"}) {
            expectSameRowsBothWays(*t, query, sort);
        }
        // A name read as Windows-1252 is held converted in the key, and cut when it fills the
        // field: such records are read whole, the others still from the index.
        ASSERT_TRUE(addPhone(*t, "M\xFCller", "\xC9lise", "\x80 Bank", 5000));
        ASSERT_TRUE(addPhone(*t, std::string(30, '\xFC'), "\xC9", "", 5001));
        for (const char* query : {"", "'MÜLLER' $ UPPER(LNAME)"}) {
            expectSameRowsBothWays(*t, query, sort);
        }
        ASSERT_TRUE(t->close());
    }
    // The answer comes from the index: a first name changed in the file behind the engine's
    // back still reads as the key holds it, while a full read sees the change.
    const std::string bytes = slurp(table);
    auto t = Table::open(table);
    ASSERT_TRUE(t);
    const size_t at = dbf::headerLengthOf(bytes.data()) + t->fieldInfo(t->field("FNAME")).offset;
    t.reset();
    overwrite(table, static_cast<long>(at), "Zed    ");
    t = Table::open(table);
    ASSERT_TRUE(t && t->openIndex(index));
    const auto first = [&](bool covering) {
        for (const Row& r : rows(*t, "", "FNAME+LNAME+COMPANY", covering)) {
            if (r.recno == 1) {
                return r.first;
            }
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(first(true), "First6");
    EXPECT_EQ(first(false), "Zed");
}

// The index keeps count of deleted records, across close and open: a deleted record is never
// listed from the index alone, and is listed again once recalled.
TEST(Relation, IndexOnlyScanNeverListsADeletedRecord) {
    const std::string dir = freshDir("rel_index_only_deleted");
    const std::string table = dir + "/P.DTP", index = dir + "/P.DPX";
    {
        auto t = makePhones(dir, false);
        ASSERT_TRUE(t->createIndex(index, kOrderTags));
        ASSERT_TRUE(t->go(2));
        ASSERT_TRUE(t->deleteRecord());
        ASSERT_TRUE(t->close());
    }
    auto recnos = [](Table& t) {
        std::vector<int> out;
        for (const Row& r : rows(t, "", "FNAME+LNAME+COMPANY", true)) {
            out.push_back(r.recno);
        }
        return out;
    };
    auto t = Table::open(table);
    ASSERT_TRUE(t && t->openIndex(index));
    EXPECT_EQ(recnos(*t), (std::vector<int>{4, 1, 3, 5}));
    ASSERT_TRUE(t->go(2));
    ASSERT_TRUE(t->recallRecord());
    EXPECT_EQ(recnos(*t), (std::vector<int>{2, 4, 1, 3, 5}));
    ASSERT_TRUE(t->go(4));
    ASSERT_TRUE(t->deleteRecord());
    ASSERT_TRUE(t->pack());
    expectSameRowsBothWays(*t, "", "FNAME+LNAME+COMPANY");
    EXPECT_EQ(recnos(*t), (std::vector<int>{2, 1, 3, 4}));
}
