// Crafted files whose checksums are valid: damage inside them must be found, never trusted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/index_file.h"
#include "engine/index_format.h"
#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

namespace {

void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A telephone table of three entries (RECID 1 to 3) with an index of the given tags.
void makeDirectory(const std::string& table, const std::string& index,
                   const std::vector<TagSpec>& tags) {
    auto t = Table::create(table, phoneFields());
    ASSERT_TRUE(t);
    ASSERT_TRUE(addPhone(*t, "Smith", "Ann", "Acme", 1));
    ASSERT_TRUE(addPhone(*t, "Jones", "Bob", "Bolt", 2));
    ASSERT_TRUE(addPhone(*t, "Brown", "Cy", "Core", 3));
    ASSERT_TRUE(t->createIndex(index, tags));
    ASSERT_TRUE(t->close());
}

}  // namespace

TEST(CraftedFiles, HugeSubstrLengthInATagIsRefusedNotOverrun) {
    const std::string dir = freshDir("crafted_substr");
    const std::string table = dir + "/P.DTP", index = dir + "/P.DPX";
    makeDirectory(table, index, {{"ID_TAG", "RECID"}, {"INITIAL", "SUBSTR(LNAME,1,1)"}});
    // The second tag's expression is replaced by one whose length wraps to 1 in 32 bits; the
    // header keeps its one-byte key length and gets a valid checksum.
    std::string image = slurp(index);
    ix::Header h;
    ASSERT_TRUE(ix::decodeHeader(image, &h));
    std::string body = image.substr(h.headerLength);
    h.tags[1].expression = "SUBSTR(LNAME,1,4294967297)";
    spit(index, ix::reseal(ix::encodeHeader(h) + body));

    auto t = Table::open(table);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->openIndex(index).code, Status::Code::Corrupt);
    ASSERT_TRUE(addPhone(*t, "Green", "Di", "Dome", 4));
    EXPECT_EQ(t->recordCount(), 4);

    // The same length, compiled: clamped to the field.
    Status st;
    auto e = Expression::compile("SUBSTR(LNAME,1,4294967297)", t->layout(), &st);
    ASSERT_TRUE(e) << st.toString();
    EXPECT_EQ(e->keyLength(), 30u);
}

TEST(CraftedFiles, IndexEntryOutsideTheTableIsRebuiltSoNoEntryIsMissed) {
    const std::string dir = freshDir("crafted_recno");
    const std::string table = dir + "/P.DTP", index = dir + "/P.DPX";
    makeDirectory(table, index, {{"ID_TAG", "RECID"}});
    const std::string good = slurp(index);
    ix::Header h;
    ASSERT_TRUE(ix::decodeHeader(good, &h));
    const size_t entry = h.tags[0].keyLength + 4;
    // The entry of record 2 (RECID 2 sorts second) points elsewhere.
    for (uint32_t bad : {0u, 4u, 0xFFFFFFFFu, 1u}) {
        SCOPED_TRACE(bad);
        std::string b = good;
        put32(b, h.headerLength + entry + h.tags[0].keyLength, bad);
        spit(index, ix::reseal(b));
        auto t = Table::open(table);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->openIndex(index));
        EXPECT_EQ(scan(*t, "RECID = 2", ""), (std::vector<int>{2}));
        EXPECT_EQ(scan(*t, "", "RECID"), (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(t->close());
        // The rebuilt index is whole again.
        EXPECT_TRUE(IndexFile::check(slurp(index)));
        EXPECT_EQ(slurp(index), good);
    }
}

TEST(CraftedFiles, FifosAndDevicesAreNotOpenedAsTablesOrIndexes) {
    const std::string dir = freshDir("crafted_fifo");
    const std::string fifo = dir + "/F.DTP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir}) {
        SCOPED_TRACE(path);
        Status st;
        EXPECT_FALSE(Table::open(path, &st));
        EXPECT_EQ(st.code, Status::Code::IoError);
    }
    Status st;
    Table::open(fifo, &st);
    EXPECT_NE(st.message.find("not a regular file"), std::string::npos) << st.message;

    const std::string table = dir + "/P.DTP";
    makeDirectory(table, dir + "/P.DPX", {{"ID_TAG", "RECID"}});
    auto t = Table::open(table);
    ASSERT_TRUE(t);
    ASSERT_EQ(::mkfifo((dir + "/Q.DPX").c_str(), 0600), 0);
    EXPECT_EQ(t->openIndex(dir + "/Q.DPX").code, Status::Code::IoError);
}

// An index written before it kept count of deleted records ends its header right after the
// tags: it knows no count, so a scan never trusts it to hold no deleted record.
TEST(CraftedFiles, HeaderWithoutCountsKnowsNoneAndScansReadTheTable) {
    const std::string dir = freshDir("crafted_counts");
    const std::string table = dir + "/P.DTP", index = dir + "/P.DPX";
    const std::vector<TagSpec> tags = {{"ID_TAG", "RECID"}, {"ORDER", "FNAME+LNAME+COMPANY"}};
    makeDirectory(table, index, tags);
    {
        auto t = Table::open(table);
        ASSERT_TRUE(t && t->openIndex(index));
        ASSERT_TRUE(t->go(2));
        ASSERT_TRUE(t->deleteRecord());
        ASSERT_TRUE(t->close());
    }
    std::string image = slurp(index);
    ix::Header h;
    ASSERT_TRUE(ix::decodeHeader(image, &h));
    EXPECT_EQ(h.deleted, 1u);
    EXPECT_EQ(h.converted, 0u);
    std::string header = ix::encodeHeader(h);
    header.erase(header.size() - 12, 8);  // the two counts before the checksum
    put32(header, 12, static_cast<uint32_t>(header.size()));
    spit(index, ix::reseal(header + image.substr(h.headerLength)));
    ASSERT_TRUE(ix::decodeHeader(slurp(index), &h));
    EXPECT_EQ(h.deleted, ix::kCountUnknown);

    auto t = Table::open(table);
    ASSERT_TRUE(t && t->openIndex(index));
    Relation rel(*t);
    rel.setSort("FNAME+LNAME+COMPANY");
    rel.setReadFields(
        {t->field("FNAME"), t->field("LNAME"), t->field("COMPANY"), t->field("RECID")});
    std::vector<int> got;
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
        got.push_back(t->integer(t->field("RECID")));
    }
    EXPECT_EQ(got, (std::vector<int>{1, 3}));
}
