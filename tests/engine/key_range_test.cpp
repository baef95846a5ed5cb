// Period queries answered from a tag by range give what a scan of every record gives.
#include <gtest/gtest.h>

#include <random>

#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

namespace {

// Both tables are built from the same seed, so they hold the same 600 rows in the same record
// order; any difference between an indexed and a plain scan can then only come from answering the
// query through DATE_TAG.
std::unique_ptr<Table> makeDates(const std::string& dir, bool withIndex) {
    auto t = Table::create(dir + "/R.DTR", {{"TEXT", 'C', 10, 0}, {"RDATE", 'C', 20, 0}});
    if (withIndex) {
        EXPECT_TRUE(t->createIndex(dir + "/R.DRX", {{"DATE_TAG", "RDATE"}}));
    }
    // A fixed seed makes the random dates repeat on every call and on every run, so the expected
    // match counts stay stable.
    std::minstd_rand rng(7);
    auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    const char* odd[] = {"",
                         "        ",
                         "1995AB05",
                         "2026ü3141200",
                         "2026\xFC"
                         "0314",
                         "20260314",
                         "2026031",
                         "202603141200130099"};
    for (int i = 0; i < 600; ++i) {
        t->appendStart();
        std::string date;
        // Every 50th record, twelve in all (i = 0, 50, …, 550), takes a value from the eight odd
        // dates, chosen by (i / 50) % 8. For example, i = 400 gives entry 0 again and i = 550
        // gives entry 3.
        if (i % 50 == 0) {
            date = odd[(i / 50) % std::size(odd)];
        } else {
            char buf[32];
            // Gives a 12-digit YYYYMMDDhhmm value with years 2025 to 2027 and days 1 to 28, so
            // every generated date is a real calendar date. It fits well inside the 20-byte field.
            std::snprintf(buf, sizeof buf, "%04u%02u%02u%02u%02u", 2025 + pick(3), 1 + pick(12),
                          1 + pick(28), pick(24), pick(60));
            date = buf;
        }
        t->assign(t->field("RDATE"), date);
        t->append();
    }
    return t;
}

TEST(KeyRange, PeriodQueriesMatchAScanInDateOrder) {
    auto indexed = makeDates(freshDir("range_ix"), true);
    auto plain = makeDates(freshDir("range_plain"), false);
    const char* queries[] = {
        "SUBSTR(RDATE, 1, 8) = '20260314'",
        "SUBSTR(RDATE, 1, 8) >= '20260308' .AND. SUBSTR(RDATE, 1, 8) <= '20260314'",
        "SUBSTR(RDATE, 1, 6) = '202603'",
        "SUBSTR(RDATE, 1, 4) = '2026'",
        "SUBSTR(RDATE, 1, 4) = '1995'",
        "SUBSTR(RDATE, 1, 8) > '20261231'",
        "SUBSTR(RDATE, 1, 8) < '20250102' .AND. TEXT = ''",
        "SUBSTR(RDATE, 1, 8) >= '20270101' .AND. SUBSTR(RDATE, 1, 8) <= '20251231'",
        "SUBSTR(RDATE, 1, 4) = ''",
        "SUBSTR(RDATE, 1, 2) = '2026'",  // text longer than the cut: no range
        "SUBSTR(RDATE, 2, 3) = '026'",   // not from the start: no range
        "SUBSTR(RDATE, 1, 4) = '2026' .OR. SUBSTR(RDATE, 1, 4) = '2025'",
    };
    for (const char* q : queries) {
        Status s1, s2;
        // Each query is run twice, sorted by RDATE and in record order, so both the range path and
        // the plain filter on the indexed table must agree with the scan. Only the indexed table's
        // status is checked.
        EXPECT_EQ(scan(*indexed, q, "RDATE", &s1), scan(*plain, q, "RDATE", &s2)) << q;
        EXPECT_TRUE(s1.ok()) << q;
        EXPECT_EQ(scan(*indexed, q, "", &s1), scan(*plain, q, "", &s2)) << q;
    }
    // The month query reads only its candidates.
    Relation rel(*indexed);
    rel.setQuery("SUBSTR(RDATE, 1, 6) = '202603'");
    rel.setSort("RDATE");
    ASSERT_TRUE(rel.top());
    // About one generated record in 36 falls in March 2026 (one year in 3, one month in 12), so
    // roughly 16 of 600. Fewer than 60 examined shows the tag range was used, and examined equal
    // to matchCount shows no record outside it was read.
    EXPECT_LT(rel.examined(), 60);
    EXPECT_EQ(rel.examined(), rel.matchCount());
}

TEST(KeyRange, CandidatesFollowAppendsChangesAndPacks) {
    auto t = makeDates(freshDir("range_live"), true);
    auto plain = makeDates(freshDir("range_live_plain"), false);
    // The same edits go to both tables: append record 601, change record 3, then delete record 4
    // and pack.
    for (Table* x : {t.get(), plain.get()}) {
        x->appendStart();
        x->assign(x->field("RDATE"), "202603141200");
        x->append();
        x->go(3);
        // This change is left pending; the go(4) on the next line writes it before the deletion.
        x->assign(x->field("RDATE"), "202603140900");
        x->go(4);
        x->deleteRecord();
        x->pack();
    }
    const std::string q = "SUBSTR(RDATE, 1, 8) = '20260314'";
    EXPECT_EQ(scan(*t, q, "RDATE"), scan(*plain, q, "RDATE"));
    // Both the appended record and record 3 now start with 20260314, so at least two matches must
    // be found. Record 3 keeps its number because the packed-out record lies after it.
    EXPECT_GE(scan(*t, q, "RDATE").size(), 2u);
}

}  // namespace
