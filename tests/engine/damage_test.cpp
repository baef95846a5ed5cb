// Damaged tables and failing disks: a clear status, no crash, nothing lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

namespace {

// A table of three small records; returns its bytes.
std::string smallTable(const std::string& path) {
    // Each record is 307 bytes under the dBASE layout the tests below assume: one flag byte, 300
    // for NAME and 6 for RECID. The header is 97 bytes, so record 3 spans bytes 711 to 1017 of the
    // file.
    auto t = Table::create(path, {{"NAME", 'C', 300, 0}, {"RECID", 'N', 6, 0}});
    for (int i = 1; i <= 3; ++i) {
        t->appendStart();
        t->assign(t->field("NAME"), "name " + std::to_string(i));
        t->assignInt(t->field("RECID"), i);
        t->append();
    }
    t->close();
    return slurp(path);
}

// Writes a 16-bit value low byte first, as the header stores it; 0xFFF0 becomes the bytes F0 FF.
void put16(std::string& b, size_t at, unsigned v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace

// Every case rewrites the file, and Table::open must then return null with a Corrupt status. Open
// must not change the bytes either, so a damaged file is left as it was found.
TEST(Damage, BrokenHeadersAreCorrupt) {
    std::string dir = freshDir("damage_header");
    std::string path = dir + "/T.DBF";
    const std::string good = smallTable(path);
    // That is 97 bytes: the 32-byte prefix, one 32-byte descriptor for each of the two fields, and
    // one terminator byte.
    const size_t hdr = 32 + 2 * 32 + 1;
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", ""});
    cases.push_back({"truncated prefix", good.substr(0, 20)});
    cases.push_back({"truncated descriptors", good.substr(0, 50)});
    std::string b = good;
    b[0] = 0x42;
    cases.push_back({"foreign version byte", b});
    b = good;
    // Offset 8 holds the header length; 65,520 is far beyond a file of about a kilobyte.
    put16(b, 8, 0xFFF0);
    cases.push_back({"header length past the end", b});
    b = good;
    // 20 is shorter than the 32-byte prefix alone.
    put16(b, 8, 20);
    cases.push_back({"header length too small", b});
    b = good;
    // The second descriptor starts at byte 64, and byte 16 of a descriptor holds the field length.
    b[32 + 32 + 16] = 0;  // RECID length 0
    cases.push_back({"field of length 0", b});
    b = good;
    b[32 + 16] = '\xFF';  // NAME 0xFFFF = 65,535 bytes
    b[32 + 17] = '\xFF';
    cases.push_back({"field of length 65535", b});
    b = good;
    // Offset 10 holds the record length; 100 disagrees with the 307 that the descriptors add up
    // to.
    put16(b, 10, 100);
    cases.push_back({"record length that does not match", b});
    b = good;
    // Byte 96 is the terminator that must close the descriptor list.
    b[hdr - 1] = 'X';
    cases.push_back({"missing terminator", b});
    b = good;
    // Byte 32 is the first byte of NAME's descriptor, so the name becomes empty.
    b[32] = 0;
    cases.push_back({"field without a name", b});
    for (const auto& c : cases) {
        spit(path, c.bytes);
        Status st;
        EXPECT_EQ(Table::open(path, &st), nullptr) << c.what;
        EXPECT_EQ(st.code, Status::Code::Corrupt) << c.what << ": " << st.toString();
        EXPECT_EQ(slurp(path), c.bytes) << c.what << ": the file must stay as it was";
    }
}

TEST(Damage, TruncatedTrailingRecordIsIgnored) {
    std::string path = freshDir("damage_trunc") + "/T.DBF";
    const std::string good = smallTable(path);
    // Cut in the middle of record 3: the count says 3, the file holds 2 whole records.
    spit(path, good.substr(0, good.size() - 100));
    auto t = Table::open(path);
    ASSERT_TRUE(t);
    // Cutting 100 bytes from the end lands inside record 3, so only records 1 and 2 are whole and
    // the count is lowered to 2.
    EXPECT_EQ(t->recordCount(), 2);
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(t->text(t->field("NAME")), "name 2");
    EXPECT_EQ(t->go(3).code, Status::Code::NotFound);
    EXPECT_EQ(scan(*t, "", "RECID"), (std::vector<int>{1, 2}));

    // A count far beyond the file is cut the same way.
    std::string b = good;
    // The count is 32 bits at offsets 4 to 7, low byte first. Setting byte 7 turns 3 into
    // 0x7F000003, about 2.13 billion; open lowers it to the 3 records the file really holds.
    b[7] = 0x7F;
    spit(path, b);
    t = Table::open(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 3);
}

namespace {
// Fails every write after the first `allowed` ones, as a full disk does.
class FullDisk : public Env {
public:
    // Every write or copy uses up one unit of this allowance. Once it has fallen to 0 or below,
    // each call fails with ENOSPC and nothing is written. 1 << 30 serves as no limit.
    int allowed = 1 << 30;
    bool writeAt(int fd, const void* buf, size_t len, off_t offset) override {
        if (allowed-- <= 0) {
            errno = ENOSPC;
            return false;
        }
        return Env::writeAt(fd, buf, len, offset);
    }
    bool copyRange(int from, off_t fo, int to, off_t to_off, size_t len) override {
        if (allowed-- <= 0) {
            errno = ENOSPC;
            return false;
        }
        return Env::copyRange(from, fo, to, to_off, len);
    }
};
}  // namespace

namespace {
// Fails the writes of a megabyte or more (the blocks of a run of appends) after the first
// `allowed` ones.
class FailingBlockWrites : public Env {
public:
    // Because of the &&, writes under one megabyte pass without using up the allowance. Only the
    // large block writes are counted.
    int allowed = 0;
    bool writeAt(int fd, const void* buf, size_t len, off_t offset) override {
        if (len >= (1u << 20) && allowed-- <= 0) {
            errno = ENOSPC;
            return false;
        }
        return Env::writeAt(fd, buf, len, offset);
    }
};
}  // namespace

TEST(Damage, FailedBlockOfAppendRunLeavesTableAndIndexInStep) {
    const std::string dir = freshDir("damage_run");
    FailingBlockWrites disk;
    // The first large block is written and the second is refused. At 3168 bytes a phone record,
    // 1000 of them come to about 3 MB, enough for more than one block.
    disk.allowed = 1;
    int written = 0;
    {
        auto t = Table::create(dir + "/T.DTP", phoneFields(), nullptr, &disk);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->createIndex(dir + "/T.DPX", phoneTags()));
        t->beginAppends();
        Status st;
        // The loop stops at the first status that converts to false.
        for (int i = 1; i <= 1000 && st; ++i) {
            st = addPhone(*t, "last " + std::to_string(i), "", "", i);
        }
        EXPECT_EQ(st.code, Status::Code::IoError);
        written = t->recordCount();  // the first block only
        EXPECT_GT(written, 0);
        EXPECT_LT(written, 1000);
        // The failed block must not stop the run from ending or the table from closing.
        EXPECT_TRUE(t->endAppends());
        EXPECT_TRUE(t->close());
    }
    auto t = Table::open(dir + "/T.DTP");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), written);
    ASSERT_TRUE(t->openIndex(dir + "/T.DPX"));
    // The index must hold the last record that was kept and nothing past it, so it agrees with the
    // table.
    EXPECT_EQ(scan(*t, "RECID = " + std::to_string(written), "").size(), 1u);
    EXPECT_TRUE(scan(*t, "RECID = " + std::to_string(written + 1), "").empty());
    ASSERT_TRUE(t->go(written));
    EXPECT_EQ(t->text(t->field("LNAME")), "last " + std::to_string(written));
    // The file still ends with the 0x1A end-of-file byte after the failed run.
    EXPECT_EQ(slurp(dir + "/T.DTP").back(), '\x1a');
}

TEST(Damage, FullDiskDuringAppendAndPackLosesNothing) {
    std::string path = freshDir("damage_disk") + "/T.DBF";
    const std::string good = smallTable(path);
    FullDisk disk;
    {
        auto t = Table::open(path, nullptr, &disk);
        ASSERT_TRUE(t);
        // With the allowance at 0, the first write of the append is refused.
        disk.allowed = 0;
        t->appendStart();
        t->assign(t->field("NAME"), "no room");
        Status st = t->append();
        EXPECT_EQ(st.code, Status::Code::IoError);
        EXPECT_EQ(t->recordCount(), 3);

        ASSERT_TRUE(t->go(2));
        disk.allowed = 1 << 30;
        ASSERT_TRUE(t->deleteRecord());
        disk.allowed = 1;  // the header of the packed copy, then nothing
        // The pack fails after one write, and the table keeps all 3 records, the deleted one
        // included.
        EXPECT_EQ(t->pack().code, Status::Code::IoError);
        EXPECT_EQ(t->recordCount(), 3);
        // The allowance is restored so that any writes the table makes when it is destroyed at the
        // end of the block are not refused.
        disk.allowed = 1 << 30;
    }
    auto t = Table::open(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 3);
    ASSERT_TRUE(t->go(3));
    EXPECT_EQ(t->text(t->field("NAME")), "name 3");
    // The failed pack must not leave its temporary copy behind.
    EXPECT_FALSE(Env::standard()->exists(path + ".pack"));
}
