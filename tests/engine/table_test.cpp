// Table layer: real files on disk, read back through our reader and byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine_fixture.h"

using namespace ledgerly::engine;
using namespace ledgerly::engine::testing;
using ledgerly::test::freshDir;

TEST(Table, OpenMissingFileIsNullAndSilent) {
    Status st;
    std::string dir = freshDir("missing");
    // A missing file gives no table and reports NotFound through the status rather than failing
    // loudly.
    EXPECT_EQ(Table::open(dir + "/NONE.DTP", &st), nullptr);
    EXPECT_EQ(st.code, Status::Code::NotFound);
}

TEST(Table, CreateAppendCloseReopenReadsBack) {
    std::string path = freshDir("roundtrip") + "/P.DTP";
    {
        Status st;
        auto t = Table::create(path, phoneFields(), &st);
        ASSERT_TRUE(t) << st.toString();
        ASSERT_TRUE(addPhone(*t, "Smith", "Anna", "Acme", 7, "line 1\r\nline 2"));
        ASSERT_TRUE(addPhone(*t, "Ödön", "Zoë", "", 8));
        EXPECT_EQ(t->recordCount(), 2);
        // After an append the table stands on the new record, so the second append leaves record 2
        // current.
        EXPECT_EQ(t->recordNumber(), 2);
        ASSERT_TRUE(t->close());
    }
    auto t = Table::open(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->fieldCount(), 11);
    // The lookup ignores case: "notes" finds the NOTES field.
    EXPECT_EQ(t->fieldInfo(t->field("notes")).length, 2000);
    EXPECT_FALSE(t->field("NOPE").valid());
    ASSERT_TRUE(t->go(1));
    EXPECT_EQ(t->text(t->field("LNAME")), "Smith");
    // raw returns the whole padded 30-byte cell, while text returns the value with the padding
    // trimmed.
    EXPECT_EQ(t->raw(t->field("LNAME")).size(), 30u);
    EXPECT_EQ(t->text(t->field("NOTES")), "line 1\r\nline 2");
    EXPECT_EQ(t->integer(t->field("RECID")), 7);
    // Numbers are stored right-aligned in their 12-byte field.
    EXPECT_EQ(t->raw(t->field("RECID")), "           7");
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(t->text(t->field("FNAME")), "Zoë");
    EXPECT_EQ(t->text(t->field("COMPANY")), "");
    // Record numbers start at 1; both 0 and a number past the count report NotFound.
    EXPECT_EQ(t->go(3).code, Status::Code::NotFound);
    EXPECT_EQ(t->go(0).code, Status::Code::NotFound);

    // File layout: version, count, header and record length, wide-field convention, EOF.
    t->close();
    std::string bytes = slurp(path);
    ASSERT_GT(bytes.size(), 32u);
    // Byte 0 is the version, and byte 4 is the low byte of the record count.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 2);
    // The header length and record length are two-byte little-endian values at offsets 8 and 10.
    int headerLen = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9])
                                                               << 8;
    int recLen = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
    // The header is a 32-byte file header, then one 32-byte descriptor per field (11 here), then
    // one terminator byte: 32 + 352 + 1 = 385.
    EXPECT_EQ(headerLen, 32 + 11 * 32 + 1);
    EXPECT_EQ(recLen, 3168);
    EXPECT_EQ(bytes[headerLen - 1], '\r');
    // ADDRESS (field 4): 500 = 0x01F4 -> length byte 0xF4, decimals byte 0x01.
    EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 3 * 32 + 16]), 0xF4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 3 * 32 + 17]), 0x01);
    // The file is the header, then two records of 3168 bytes, then one end-of-file byte, 0x1A.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(headerLen + 2 * recLen + 1));
    EXPECT_EQ(bytes.back(), '\x1a');
}

TEST(Table, AssignCutsAtCharacterBoundaryAndPads) {
    std::string path = freshDir("cut") + "/T.DBF";
    auto t = Table::create(path, {{"NAME", 'C', 5, 0}, {"N", 'N', 4, 0}, {"D", 'D', 8, 0}});
    ASSERT_TRUE(t);
    Field name = t->field("NAME"), n = t->field("N"), d = t->field("D");
    struct Case {
        std::string in, stored;
    } cases[] = {
        {"abc", "abc  "},   {"abcdefg", "abcde"},
        {"abcdé", "abcd "},  // é is 2 bytes: it does not fit in the last byte
        {"ééé", "éé "},     {"", "     "},
        {"a€b", "a€b"},  // 1 + 3 + 1 = 5 bytes
        {"ab€c", "ab€"},    {"abc€", "abc  "},
    };
    for (const auto& c : cases) {
        t->appendStart();
        t->assign(name, c.in);
        ASSERT_TRUE(t->append());
        // raw shows the stored five bytes, including the space padding left after a cut.
        EXPECT_EQ(t->raw(name), c.stored) << c.in;
    }
    struct Num {
        int32_t value;
        std::string stored;
    } nums[] = {{0, "   0"},    {42, "  42"},    {-999, "-999"},
                {9999, "9999"}, {10000, "****"}, {-1000, "****"}};
    // The field is 4 wide, so 10000 and -1000 need five characters and the field is filled with
    // stars instead.
    for (const auto& c : nums) {
        t->appendStart();
        t->assignInt(n, c.value);
        ASSERT_TRUE(t->append());
        EXPECT_EQ(t->raw(n), c.stored) << c.value;
    }
    t->appendStart();
    // Text assigned to a numeric field is right-aligned like a number: "12" becomes "  12".
    t->assign(n, "12");
    t->assign(d, "19930105");
    ASSERT_TRUE(t->append());
    EXPECT_EQ(t->raw(n), "  12");
    EXPECT_EQ(t->integer(n), 12);
    EXPECT_EQ(dateYear(t->raw(d)), 1993);
    EXPECT_EQ(dateMonth(t->raw(d)), 1);
    EXPECT_EQ(dateDay(t->raw(d)), 5);
    // A year part that is not all digits gives 0.
    EXPECT_EQ(dateYear("19x30105"), 0);

    // Numbers with decimals get exactly that many digits; what is not a number stays as text.
    auto m = Table::create(freshDir("decimals") + "/M.DBF", {{"AMOUNT", 'N', 8, 2}});
    Field amount = m->field("AMOUNT");
    struct Dec {
        std::string in, stored;
    } decs[] = {{"12.5", "   12.50"},     {"-3", "   -3.00"},       {"0.005", "    0.01"},
                {"99999.99", "99999.99"}, {"123456.7", "********"}, {"abc", "     abc"}};
    for (const auto& c : decs) {
        m->appendStart();
        m->assign(amount, c.in);
        ASSERT_TRUE(m->append());
        EXPECT_EQ(m->raw(amount), c.stored) << c.in;
    }
    m->appendStart();
    m->assignInt(amount, 7);
    ASSERT_TRUE(m->append());
    // A whole number assigned to a field with decimals still gets its two decimal digits.
    EXPECT_EQ(m->raw(amount), "    7.00");
    EXPECT_DOUBLE_EQ(m->number(amount), 7.0);
}

TEST(Table, ChangeIsWrittenOnGoAndClose) {
    std::string path = freshDir("change") + "/P.DTP";
    {
        auto t = Table::create(path, phoneFields());
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(addPhone(*t, "L" + std::to_string(i), "F", "C", i));
        }
        ASSERT_TRUE(t->go(2));
        t->assign(t->field("LNAME"), "Changed");
        // Moving away writes the pending change to record 2.
        ASSERT_TRUE(t->go(3));
        // This change to record 3 is still pending when the scope ends; only the close in the
        // destructor writes it.
        t->assign(t->field("FNAME"), "Last");
    }  // destructor closes and writes
    auto t = Table::open(path);
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(t->text(t->field("LNAME")), "Changed");
    ASSERT_TRUE(t->go(3));
    EXPECT_EQ(t->text(t->field("FNAME")), "Last");
}

TEST(Table, DeleteAndPackRenumberRecords) {
    std::string path = freshDir("pack") + "/P.DTP";
    auto t = Table::create(path, phoneFields());
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(addPhone(*t, "L" + std::to_string(i), "F", "C", i));
    }
    // The scan leaves the file mapped, so the pack below must replace a file that is in use.
    EXPECT_EQ(scan(*t, "", "").size(), 10u);  // maps the file, as a list fill does
    ASSERT_TRUE(t->go(5));
    ASSERT_TRUE(t->deleteRecord());
    EXPECT_TRUE(t->isDeleted());
    ASSERT_TRUE(t->pack());
    // The replaced file is not kept alive by a mapping: its space is freed.
    EXPECT_EQ(slurp("/proc/self/maps").find(path + " (deleted)"), std::string::npos);
    EXPECT_EQ(t->recordCount(), 9);
    ASSERT_TRUE(t->go(5));
    // Everything behind deleted record 5 moves down by one, so record 5 now holds L6 and record 9
    // holds RECID 10.
    EXPECT_EQ(t->text(t->field("LNAME")), "L6");
    ASSERT_TRUE(t->go(9));
    EXPECT_EQ(t->integer(t->field("RECID")), 10);
    // Appending after a pack goes on at the new end.
    ASSERT_TRUE(addPhone(*t, "L11", "F", "C", 11));
    t->close();
    auto again = Table::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recordCount(), 10);
    ASSERT_TRUE(again->go(10));
    EXPECT_EQ(again->text(again->field("LNAME")), "L11");
    // The pack's temporary file is gone once the pack finishes.
    EXPECT_FALSE(Env::standard()->exists(path + ".pack"));
}

// Pack over more than one read block: deletions at the start, across a block edge, in a run
// and at the end, with the file mapped by an earlier scan or not.
TEST(Table, PackKeepsEveryLiveRecordAcrossBlocks) {
    // The deletions cover record 1 at the start, 330 to 332 across the first block edge, 500
    // alone, and 999 and 1000 at the end.
    const std::vector<int> gone = {1, 330, 331, 332, 500, 999, 1000};  // 330 records a block
    for (bool scannedFirst : {false, true}) {
        SCOPED_TRACE(scannedFirst ? "scanned first" : "cold");
        std::string path = freshDir(scannedFirst ? "packwarm" : "packcold") + "/P.DTP";
        {
            auto t = Table::create(path, phoneFields());
            for (int i = 1; i <= 1000; ++i) {
                ASSERT_TRUE(addPhone(*t, "L" + std::to_string(i), "F", "C", i));
            }
            for (int r : gone) {
                ASSERT_TRUE(t->go(r));
                ASSERT_TRUE(t->deleteRecord());
            }
        }
        auto t = Table::open(path);
        ASSERT_TRUE(t);
        if (scannedFirst) {
            // The scan skips the 7 deleted records and returns 993.
            EXPECT_EQ(scan(*t, "", "").size(), 1000u - gone.size());
        }
        ASSERT_TRUE(t->pack());
        t->close();
        auto again = Table::open(path);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->recordCount(), 1000 - static_cast<int>(gone.size()));
        // recno counts only live records, so each id lands at its id minus the deletions before
        // it. For example, id 333 follows four deletions and lands at record 329.
        int recno = 0;
        for (int id = 1; id <= 1000; ++id) {
            if (std::find(gone.begin(), gone.end(), id) != gone.end()) {
                continue;
            }
            ASSERT_TRUE(again->go(++recno));
            EXPECT_FALSE(again->isDeleted());
            ASSERT_EQ(again->integer(again->field("RECID")), id);
            ASSERT_EQ(again->text(again->field("LNAME")), "L" + std::to_string(id));
        }
        EXPECT_FALSE(Env::standard()->exists(path + ".pack"));
    }
}

TEST(Table, CreateRefusesExistingFileAndBadFields) {
    std::string dir = freshDir("create");
    auto t = Table::create(dir + "/A.DBF", {{"X", 'C', 3, 0}});
    ASSERT_TRUE(t);
    t->close();
    Status st;
    // An existing file is refused with IoError, not overwritten.
    EXPECT_EQ(Table::create(dir + "/A.DBF", {{"X", 'C', 3, 0}}, &st), nullptr);
    EXPECT_EQ(st.code, Status::Code::IoError);
    struct Bad {
        // The bad cases, in order: no fields, an empty name, a 12-character name, a space in a
        // name, zero width, width 65535, numeric width 21, a date not 8 wide, an unknown type, two
        // names equal apart from case, and two fields whose total of 80000 bytes cannot fit the
        // two-byte record length.
        std::vector<FieldSpec> fields;
    } bad[] = {
        {{}},
        {{{"", 'C', 3, 0}}},
        {{{"TOOLONGNAME1", 'C', 3, 0}}},
        {{{"A B", 'C', 3, 0}}},
        {{{"X", 'C', 0, 0}}},
        {{{"X", 'C', 65535, 0}}},
        {{{"X", 'N', 21, 0}}},
        {{{"X", 'D', 6, 0}}},
        {{{"X", 'Q', 6, 0}}},
        {{{"X", 'C', 3, 0}, {"x", 'C', 3, 0}}},
        {{{"A", 'C', 40000, 0}, {"B", 'C', 40000, 0}}},
    };
    int i = 0;
    for (const auto& b : bad) {
        EXPECT_EQ(Table::create(dir + "/B" + std::to_string(i++) + ".DBF", b.fields, &st), nullptr);
        // i has already been incremented, so the message shows the case number counted from 1.
        EXPECT_EQ(st.code, Status::Code::InvalidArgument) << i;
    }
}

TEST(Table, CloseAllWritesEveryOpenTable) {
    std::string path = freshDir("closeall") + "/P.DTP";
    auto t = Table::create(path, phoneFields());
    ASSERT_TRUE(addPhone(*t, "A", "B", "C", 1));
    ASSERT_TRUE(t->go(1));
    t->assign(t->field("LNAME"), "Pending");
    // closeAll writes the pending LNAME change before closing, and the table reports itself closed
    // afterwards.
    closeAll();
    EXPECT_FALSE(t->isOpen());
    auto again = Table::open(path);
    ASSERT_TRUE(again->go(1));
    EXPECT_EQ(again->text(again->field("LNAME")), "Pending");
}

TEST(Table, WindowsBytesReadAsWindows1252) {
    std::string path = freshDir("cp1252") + "/W.DBF";
    auto t = Table::create(path, {{"NAME", 'C', 10, 0}});
    t->appendStart();
    // Bytes 0xE9 and 0x80 do not form valid UTF-8, so text reads them as Windows-1252 and returns
    // UTF-8.
    t->assign(t->field("NAME"), std::string("Caf\xE9 \x80"));  // not UTF-8
    ASSERT_TRUE(t->append());
    EXPECT_EQ(t->text(t->field("NAME")), "Café €");
}

TEST(Table, LinksPlantedAtTheTableAndItsTemporaryNamesAreNeverFollowed) {
    std::string dir = freshDir("links");
    std::string victim = dir + "/victim";
    std::ofstream(victim) << "precious";
    // At the table's own name (dangling: create must not make the victim), and at the names a
    // pack and an index rebuild write to.
    ASSERT_EQ(::symlink((dir + "/made").c_str(), (dir + "/L.DTP").c_str()), 0);
    Status st;
    // The name is a dangling link: create must fail rather than follow it, so the link's target is
    // never made.
    EXPECT_EQ(Table::create(dir + "/L.DTP", phoneFields(), &st), nullptr);
    EXPECT_FALSE(Env::standard()->exists(dir + "/made"));

    auto t = Table::create(dir + "/T.DTP", phoneFields());
    ASSERT_TRUE(t);
    struct stat info {};
    ASSERT_EQ(::stat((dir + "/T.DTP").c_str(), &info), 0);
    // A new table file gets mode 0600, readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The links sit at the temporary names that pack and index rebuild write to. Both operations
    // must succeed and still leave the linked file untouched.
    ASSERT_EQ(::symlink(victim.c_str(), (dir + "/T.DTP.pack").c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), (dir + "/T.DPX.new").c_str()), 0);
    ASSERT_TRUE(t->createIndex(dir + "/T.DPX", phoneTags()));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(addPhone(*t, "L" + std::to_string(i), "F", "C", i));
    }
    ASSERT_TRUE(t->go(2));
    ASSERT_TRUE(t->deleteRecord());
    ASSERT_TRUE(t->pack());
    ASSERT_TRUE(t->reindex());
    EXPECT_EQ(t->recordCount(), 2);
    t->close();
    EXPECT_EQ(slurp(victim), "precious");
}

TEST(Table, RecallUndoesADeletionMark) {
    std::string path = freshDir("recall") + "/R.DTP";
    auto t = Table::create(path, phoneFields());
    ASSERT_TRUE(addPhone(*t, "Kept", "F", "C", 1));
    ASSERT_TRUE(t->go(1));
    ASSERT_TRUE(t->deleteRecord());
    // Recall clears the mark, so the pack keeps the record and the count stays 1.
    ASSERT_TRUE(t->recallRecord());
    EXPECT_FALSE(t->isDeleted());
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(t->recordCount(), 1);
}

// A run of appends keeps records in memory and writes them in blocks: the file must come out
// byte for byte as single appends make it, a read in the middle of the run must see every
// record appended so far, and the index must list them all without a rebuild.
TEST(Table, RunOfAppendsWritesTheSameFileAndIndex) {
    const std::string dir = freshDir("append_run");
    constexpr int kRecords = 1000;  // about three blocks of telephone records
    auto make = [&](const std::string& name, bool run) {
        auto t = Table::create(dir + "/" + name + ".DTP", phoneFields());
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->createIndex(dir + "/" + name + ".DPX", phoneTags()));
        if (run) {
            // Only the RUN table buffers its appends; SINGLE writes each append as it is made,
            // giving the reference file.
            t->beginAppends();
        }
        for (int i = 1; i <= kRecords; ++i) {
            ASSERT_TRUE(addPhone(*t, "last " + std::to_string(i), "first", "", i));
            // In the middle of the run, reads through the index and through go must both see
            // records that may still be buffered.
            if (run && i == 500) {
                EXPECT_EQ(scan(*t, "RECID = 450", ""), std::vector<int>{450});
                ASSERT_TRUE(t->go(499));
                EXPECT_EQ(t->text(t->field("LNAME")), "last 499");
            }
        }
        if (run) {
            // endAppends writes what is still buffered; close follows it.
            ASSERT_TRUE(t->endAppends());
        }
        ASSERT_TRUE(t->close());
    };
    make("SINGLE", false);
    make("RUN", true);
    // The buffered run must produce the same table bytes as single appends.
    EXPECT_EQ(slurp(dir + "/RUN.DTP"), slurp(dir + "/SINGLE.DTP"));

    auto t = Table::open(dir + "/RUN.DTP");
    ASSERT_TRUE(t);
    // The index opens only if it is in step with the table, so it must already list all 1000
    // records.
    ASSERT_TRUE(t->openIndex(dir + "/RUN.DPX"));  // in step with the table
    EXPECT_EQ(scan(*t, "RECID = 999", ""), std::vector<int>{999});
    std::vector<std::string> names;
    // The callback returns true for every record, and the walk must reach all 1000 in record
    // order.
    ASSERT_TRUE(t->forEachCurrent([&] {
        names.push_back(t->text(t->field("LNAME")));
        return true;
    }));
    ASSERT_EQ(names.size(), static_cast<size_t>(kRecords));
    EXPECT_EQ(names.front(), "last 1");
    EXPECT_EQ(names.back(), "last 1000");
    // After the walk the table stands on no record: recordNumber is 0.
    EXPECT_EQ(t->recordNumber(), 0);
}
