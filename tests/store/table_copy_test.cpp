/*
 * Tests how the table store handles files on disk. copyTablePair and copyExpanding copy a table
 * pair into place: they expand SZDD-compressed sources, copy only the counted length of a table,
 * report progress and stop when the callback refuses. AtomicFileSet stages bytes, copies, moves
 * and removals and applies all of them at commit or none of them; it finishes a commit cut short
 * through its commit record and keeps each replaced file's mode. AppendUndo takes a pair back to
 * its bytes from before appends. FaultyFileSystem injects full disks and failing renames.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/table.h"

#include "faulty_file_system.h"
#include "file_helpers.h"
#include "store/atomic_file_set.h"
#include "store/table_copy.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::fileExists;
using test::listFolder;
using test::readFile;
using test::storeData;
using test::writeFile;

// The plain pair names the index as its table and the table as its index: uncompressed files are
// copied byte for byte whatever they hold.
TEST(TableCopy, CompressedSourcesAreExpandedOthersCopiedByteForByte) {
    std::string dir = test::freshDir("copy");
    FileSystem& fs = FileSystem::posix();
    // table.szdd and index.szdd were made from the .raw files with mscompress.
    TablePair compressed{storeData("table.szdd"), storeData("index.szdd")};
    TablePair target{dir + "/W.DTP", dir + "/W.DPX"};
    ASSERT_TRUE(copyTablePair(fs, compressed, target).ok());
    EXPECT_EQ(readFile(target.table), readFile(storeData("table.raw")));
    EXPECT_EQ(readFile(target.index), readFile(storeData("index.raw")));

    TablePair plain{storeData("index.raw"), storeData("table.raw")};
    target = {dir + "/X.DTP", dir + "/X.DPX"};
    ASSERT_TRUE(copyTablePair(fs, plain, target).ok());
    EXPECT_EQ(readFile(target.table), readFile(storeData("index.raw")));
    EXPECT_EQ(readFile(target.index), readFile(storeData("table.raw")));
    writeFile(dir + "/short", "SZ");  // shorter than the header: copied as it is
    ASSERT_TRUE(copyExpanding(fs, dir + "/short", dir + "/short.out").ok());
    EXPECT_EQ(readFile(dir + "/short.out"), "SZ");
}

TEST(TableCopy, MissingSourceIsSkippedSilentlyAndLeavesTheTarget) {
    std::string dir = test::freshDir("missing");
    writeFile(dir + "/W.DPX", "old index");
    TablePair source{dir + "/A.DTP", dir + "/A.DPX"};
    TablePair target{dir + "/W.DTP", dir + "/W.DPX"};
    // A missing source is no error for the pair: no target table is created and the old index
    // beside it is kept. copyExpanding alone reports notFound for the same missing file.
    EXPECT_TRUE(copyTablePair(FileSystem::posix(), source, target).ok());
    EXPECT_FALSE(fileExists(target.table));
    EXPECT_EQ(readFile(target.index), "old index");
    EXPECT_TRUE(copyExpanding(FileSystem::posix(), source.table, target.table).notFound());
}

TEST(TableCopy, DamagedCompressedSourceFailsAndLeavesNoHalfTarget) {
    std::string dir = test::freshDir("damaged");
    std::string whole = readFile(storeData("table.szdd"));
    // Four cut points, from near the start to one byte short of the end. Each must give Corrupt,
    // name the source and leave no target file.
    for (std::size_t cut : {std::size_t{14}, std::size_t{15}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        writeFile(dir + "/cut.DTP", whole.substr(0, cut));
        FileStatus st = copyExpanding(FileSystem::posix(), dir + "/cut.DTP", dir + "/W.DTP");
        EXPECT_EQ(st.code, FileStatus::Code::Corrupt);
        EXPECT_NE(st.message.find("cut.DTP"), std::string::npos);
        EXPECT_FALSE(fileExists(dir + "/W.DTP"));
    }
    // A target folder that does not exist is a failure, not a missing source.
    TablePair source{storeData("table.raw"), storeData("index.raw")};
    TablePair nowhere{dir + "/no/W.DTP", dir + "/no/W.DPX"};
    EXPECT_FALSE(copyTablePair(FileSystem::posix(), source, nowhere).ok());
}

// A table of `records` records of 1,000 bytes; returns its bytes.
std::string makeTable(const std::string& path, int records) {
    // One character field of 999 bytes. The table is closed before reading so that its bytes on
    // disk are complete.
    auto t = engine::Table::create(path, {{"NAME", 'C', 999, 0}});
    for (int i = 0; i < records; ++i) {
        t->appendStart();
        t->assign(t->field("NAME"), "name " + std::to_string(i));
        t->append();
    }
    t->close();
    return readFile(path);
}

TEST(TableCopy, OnlyTheHeaderAndTheCountedRecordsAreCopied) {
    std::string dir = test::freshDir("counted");
    TablePair source{dir + "/A.DTP", dir + "/A.DPX"};
    TablePair target{dir + "/W.DTP", dir + "/W.DPX"};
    const std::string table = makeTable(source.table, 3);
    // Three records, then a hole of 4 GB that takes no disk: the copy must not read it.
    ASSERT_EQ(::truncate(source.table.c_str(), off_t{4} << 30), 0);
    int calls = 0;
    // The copy reports a total equal to the table's counted length, not the 4 GB file size, and a
    // table this small makes at most one progress call.
    ASSERT_TRUE(
        copyTablePair(FileSystem::posix(), source, target, [&](std::uint64_t, std::uint64_t total) {
            EXPECT_EQ(total, table.size());
            ++calls;
            return true;
        }).ok());
    EXPECT_EQ(readFile(target.table), table);
    EXPECT_LE(calls, 1);

    struct Case {
        const char* what;
        std::string bytes;
        std::uint64_t length;
    } cases[] = {
        {"a whole table", table, table.size()},
        {"records past the count", table + std::string(5000, 'x'), table.size()},
        {"a count beyond the file", table.substr(0, table.size() - 10), table.size() - 10},
        {"no table header", std::string(5000, 'x'), 5000},
        {"a header only", table.substr(0, 20), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In every case the result is at most the file size. Bytes past the counted records are
        // dropped, a file shorter than its count gives its own size, and a file with no table
        // header counts whole.
        EXPECT_EQ(countedTableLength(c.bytes.substr(0, 4096), c.bytes.size()), c.length);
    }
}

TEST(TableCopy, LongCopyReportsItsProgressAndStopsWhenCancelled) {
    std::string dir = test::freshDir("progress");
    TablePair source{dir + "/A.DTP", dir + "/A.DPX"};
    TablePair target{dir + "/W.DTP", dir + "/W.DPX"};
    const std::string table = makeTable(source.table, 5000);  // two chunks
    writeFile(source.index, "index");
    std::vector<std::uint64_t> done;
    ASSERT_TRUE(copyTablePair(FileSystem::posix(), source, target,
                              [&](std::uint64_t d, std::uint64_t total) {
                                  EXPECT_EQ(total, table.size());
                                  done.push_back(d);
                                  return true;
                              })
                    .ok());
    // At least two progress calls, never decreasing, with the last equal to the total.
    ASSERT_GE(done.size(), 2u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), table.size());

    std::filesystem::remove(target.table);
    std::filesystem::remove(target.index);
    // A callback that refuses at once gives Cancelled and leaves neither target file.
    FileStatus st = copyTablePair(FileSystem::posix(), source, target,
                                  [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_EQ(st.code, FileStatus::Code::Cancelled);
    EXPECT_FALSE(fileExists(target.table));
    EXPECT_FALSE(fileExists(target.index));
}

TEST(TableCopy, FifoOrDeviceAsSourceFailsAtOnceWithTheirName) {
    std::string dir = test::freshDir("fifo");
    // A FIFO with no writer blocks a plain open for reading, and /dev/zero never ends. Both must
    // be refused as not regular files before anything is read.
    ASSERT_EQ(::mkfifo((dir + "/A.DTP").c_str(), 0600), 0);
    TablePair target{dir + "/W.DTP", dir + "/W.DPX"};
    for (const TablePair& source :
         {TablePair{dir + "/A.DTP", dir + "/A.DPX"}, TablePair{"/dev/zero", dir + "/A.DPX"}}) {
        FileStatus st = copyTablePair(FileSystem::posix(), source, target);
        EXPECT_EQ(st.code, FileStatus::Code::IoError);
        EXPECT_EQ(st.message, "Cannot open " + source.table + ": it is not a regular file");
        // No target table is made when the source is refused.
        EXPECT_FALSE(fileExists(target.table));
    }
}

class AtomicSave : public ::testing::Test {
protected:
    // An old triple A.* and a new pair W.*; at 100000 bytes, the table copy is the largest write.
    void SetUp() override {
        dir_ = test::freshDir("atomic");
        writeFile(dir_ + "/A.PHN", "old header");
        writeFile(dir_ + "/A.DTP", "old table");
        writeFile(dir_ + "/A.DPX", "old index");
        writeFile(dir_ + "/W.DTP", std::string(100000, 't'));
        writeFile(dir_ + "/W.DPX", std::string(5000, 'i'));
    }
    // Stages the header and then the two copies, stopping at the first failure. Commit runs only
    // when all three are staged; otherwise the set is dropped uncommitted at the end of the scope.
    FileStatus save(FileSystem& fs) {
        AtomicFileSet set(fs);
        FileStatus st = set.stageBytes(dir_ + "/A.PHN", "new header");
        if (st.ok()) {
            st = set.stageCopy(dir_ + "/A.DTP", dir_ + "/W.DTP");
        }
        if (st.ok()) {
            st = set.stageCopy(dir_ + "/A.DPX", dir_ + "/W.DPX");
        }
        return st.ok() ? set.commit() : st;
    }
    // Besides the old bytes, exactly five names must remain, so no temporary or commit record is
    // left.
    void expectOldPairIntact() {
        EXPECT_EQ(readFile(dir_ + "/A.PHN"), "old header");
        EXPECT_EQ(readFile(dir_ + "/A.DTP"), "old table");
        EXPECT_EQ(readFile(dir_ + "/A.DPX"), "old index");
        EXPECT_EQ(listFolder(dir_),
                  (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX", "W.DTP", "W.DPX"}));
    }
    std::string dir_;
};

TEST_F(AtomicSave, AllFilesAreReplacedAndNoTemporariesStay) {
    ASSERT_TRUE(save(FileSystem::posix()).ok());
    EXPECT_EQ(readFile(dir_ + "/A.PHN"), "new header");
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), std::string(100000, 't'));
    EXPECT_EQ(readFile(dir_ + "/A.DPX"), std::string(5000, 'i'));
    // Five names: W.DTP and W.DPX stay, because stageCopy copies rather than moves.
    EXPECT_EQ(listFolder(dir_).size(), 5u);
}

TEST_F(AtomicSave, AFullDiskAtAnyFileLeavesTheOldTriple) {
    for (const char* failing : {"A.PHN", "A.DTP", "A.DPX"}) {
        // Budgets of bytes written before the failure. 0 and 4 fail any file, but 70000 fails only
        // the 100000-byte table copy. The 10-byte header and the 5000-byte index fit, so for them
        // the save succeeds, and writesFailed decides what to expect.
        for (std::size_t budget : {std::size_t{0}, std::size_t{4}, std::size_t{70000}}) {
            SCOPED_TRACE(std::string(failing) + " after " + std::to_string(budget));
            test::FaultyFileSystem fs;
            fs.failWrites(failing, budget);
            FileStatus st = save(fs);
            bool failed = fs.writesFailed() > 0;
            EXPECT_EQ(st.ok(), !failed);
            if (failed) {
                EXPECT_NE(st.message.find("No space left"), std::string::npos);
                expectOldPairIntact();
            }
            // A successful round replaced the old files, so they are written back before the next
            // round.
            writeFile(dir_ + "/A.PHN", "old header");
            writeFile(dir_ + "/A.DTP", "old table");
            writeFile(dir_ + "/A.DPX", "old index");
        }
    }
}

TEST_F(AtomicSave, AFailedRenameAtTheFirstFileChangesNothing) {
    test::FaultyFileSystem fs;
    fs.failRenames("A.DTP");
    // A rename failing at the table leaves all three old files and no temporaries.
    EXPECT_FALSE(save(fs).ok());
    expectOldPairIntact();
}

// A failure after the commit record is in place leaves the record; the next open finishes the
// change whole, unless the record's lock shows a commit still under way. A record that is not
// whole changes nothing and goes.
TEST_F(AtomicSave, AChangeCutShortAfterItsCommitIsFinishedWholeByTheNextOpen) {
    test::FaultyFileSystem fs;
    fs.failRenames(dir_ + "/A.PHN");  // the header, not the record beside it
    FileStatus st = save(fs);
    EXPECT_FALSE(st.ok());
    // The error names no temporary file.
    EXPECT_EQ(st.message.find(".saving-"), std::string::npos) << st.message;
    // The commit record stays beside the header, while the header itself is still old.
    const std::string record = AtomicFileSet::recordPathFor(dir_ + "/A.PHN");
    ASSERT_TRUE(fileExists(record));
    EXPECT_EQ(readFile(dir_ + "/A.PHN"), "old header");
    {
        std::unique_ptr<FileLock> underWay;
        // Holding the record's lock marks a commit still under way: finishInterrupted reports
        // locked and leaves the header old.
        ASSERT_TRUE(FileSystem::posix().lock(record, &underWay).ok());
        EXPECT_TRUE(
            AtomicFileSet::finishInterrupted(FileSystem::posix(), dir_ + "/A.PHN").locked());
        EXPECT_EQ(readFile(dir_ + "/A.PHN"), "old header");
    }
    // With the lock released, the next call finishes the change: all three files are new and only
    // five names are left.
    ASSERT_TRUE(AtomicFileSet::finishInterrupted(FileSystem::posix(), dir_ + "/A.PHN").ok());
    EXPECT_EQ(readFile(dir_ + "/A.PHN"), "new header");
    EXPECT_TRUE(readFile(dir_ + "/A.DTP") == std::string(100000, 't'));
    EXPECT_TRUE(readFile(dir_ + "/A.DPX") == std::string(5000, 'i'));
    EXPECT_EQ(listFolder(dir_).size(), 5u);

    // A hand-written record naming an empty staged file for A.DTP is not taken as whole. The
    // record is removed and A.DTP keeps its content.
    writeFile(record, "ledgerly commit 1\nfile\t.A.DTP.saving-1-0\tA.DTP\t0\ncheck\t0\n");
    writeFile(dir_ + "/.A.DTP.saving-1-0", "");
    ASSERT_TRUE(AtomicFileSet::finishInterrupted(FileSystem::posix(), dir_ + "/A.PHN").ok());
    EXPECT_FALSE(fileExists(record));
    EXPECT_TRUE(readFile(dir_ + "/A.DTP") == std::string(100000, 't'));
}

TEST_F(AtomicSave, AFailureAtTheCommitRecordChangesNothing) {
    test::FaultyFileSystem fs;
    // Failing the rename that puts the commit record in place leaves every target old.
    fs.failRenames(".A.PHN.commit");
    EXPECT_FALSE(save(fs).ok());
    expectOldPairIntact();
}

TEST_F(AtomicSave, EachFileKeepsTheModeAndGroupOfTheFileItReplaces) {
    // The mode of the file replaced; a file new beside them takes the header's protection.
    ::chmod((dir_ + "/A.PHN").c_str(), 0600);
    ::chmod((dir_ + "/A.DTP").c_str(), 0640);
    // The group 1 on the table must survive its replacement; chown with (uid_t)-1 leaves the owner
    // as it is.
    ASSERT_EQ(::chown((dir_ + "/A.DTP").c_str(), static_cast<uid_t>(-1), 1), 0);
    ::unlink((dir_ + "/A.DPX").c_str());
    AtomicFileSet set(FileSystem::posix());
    // A.DPX, just removed, is new beside the others and gets the 0600 set here, as the loop below
    // checks.
    set.setNewFilePermissions({0600, static_cast<gid_t>(-1)});
    ASSERT_TRUE(set.stageBytes(dir_ + "/A.PHN", "new header").ok());
    ASSERT_TRUE(set.stageCopy(dir_ + "/A.DTP", dir_ + "/W.DTP").ok());
    ASSERT_TRUE(set.stageCopy(dir_ + "/A.DPX", dir_ + "/W.DPX").ok());
    ASSERT_TRUE(set.commit().ok());
    struct stat st {};
    for (auto [name, mode] : {std::pair{"A.PHN", 0600}, {"A.DTP", 0640}, {"A.DPX", 0600}}) {
        ASSERT_EQ(::stat((dir_ + "/" + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(mode)) << name;
    }
    ASSERT_EQ(::stat((dir_ + "/A.DTP").c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, 1u);
}

// Each read-only target in turn must fail, name that file and leave everything old; its mode is
// put back afterwards.
TEST_F(AtomicSave, AReadOnlyTargetFailsAndChangesNothing) {
    for (const char* name : {"A.PHN", "A.DTP"}) {
        SCOPED_TRACE(name);
        ::chmod((dir_ + "/" + name).c_str(), 0444);
        FileStatus st = save(FileSystem::posix());
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message.find(name), std::string::npos) << st.message;
        expectOldPairIntact();
        ::chmod((dir_ + "/" + name).c_str(), 0644);
    }
}

TEST_F(AtomicSave, LinksPlantedAtTemporaryNamesAreNeverFollowed) {
    std::string victim = dir_ + "/victim";
    writeFile(victim, "precious");
    // Symlinks to the victim are planted at the first three temporary names this process could use
    // for A.DTP. The save must neither write through them nor fail because of them.
    std::string prefix = "." + std::string("A.DTP") + ".saving-" + std::to_string(::getpid());
    for (int n = 0; n < 3; ++n) {
        std::string link = dir_ + "/" + prefix + "-" + std::to_string(n);
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    }
    ASSERT_TRUE(save(FileSystem::posix()).ok());
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), std::string(100000, 't'));
}

// A moved file keeps the target's permissions rule and leaves nothing behind either way; a file
// system that cannot settle a file in place gets a copy and keeps the source.
TEST_F(AtomicSave, StagedMoveRenamesOrCopies) {
    ::chmod((dir_ + "/A.DTP").c_str(), 0640);
    {
        AtomicFileSet set(FileSystem::posix());
        // Staging a move takes W.DTP away at once, and abandoning the set does not put it back:
        // afterwards A.DTP is old and W.DTP is gone.
        ASSERT_TRUE(set.stageMove(dir_ + "/A.DTP", dir_ + "/W.DTP").ok());
        EXPECT_FALSE(fileExists(dir_ + "/W.DTP"));
    }  // abandoned
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "old table");
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX", "W.DPX"}));

    writeFile(dir_ + "/W.DTP", "new table");
    AtomicFileSet set(FileSystem::posix());
    ASSERT_TRUE(set.stageMove(dir_ + "/A.DTP", dir_ + "/W.DTP").ok());
    test::FaultyFileSystem noSettle;
    // On a file system that cannot settle the moved file, the move is done as a copy and W.DPX
    // stays.
    AtomicFileSet copied(noSettle);
    ASSERT_TRUE(copied.stageMove(dir_ + "/A.DPX", dir_ + "/W.DPX").ok());
    // A missing source gives NotFound without spoiling the move already staged in the same set.
    EXPECT_EQ(set.stageMove(dir_ + "/A.PHN", dir_ + "/GONE").code, FileStatus::Code::NotFound);
    ASSERT_TRUE(set.commit().ok());
    ASSERT_TRUE(copied.commit().ok());
    EXPECT_EQ(readFile(dir_ + "/A.DTP"), "new table");
    EXPECT_EQ(readFile(dir_ + "/A.DPX"), std::string(5000, 'i'));
    EXPECT_EQ(listFolder(dir_), (std::set<std::string>{"A.PHN", "A.DTP", "A.DPX", "W.DPX"}));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ + "/A.DTP").c_str(), &st), 0);
    // The moved table takes the mode 0640 of the A.DTP it replaced, not its own.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicSave, StagedRemovalHappensOnlyAtCommit) {
    {
        AtomicFileSet set(FileSystem::posix());
        // A set abandoned with a staged removal leaves the file in place.
        set.stageRemoval(dir_ + "/A.DPX");
    }  // abandoned
    EXPECT_TRUE(fileExists(dir_ + "/A.DPX"));
    AtomicFileSet set(FileSystem::posix());
    set.stageRemoval(dir_ + "/A.DPX");
    EXPECT_TRUE(set.commit().ok());
    EXPECT_FALSE(fileExists(dir_ + "/A.DPX"));
}

// Appends to a table pair (the table's end mark overwritten, its header counting them, the
// index logging them) are taken back byte for byte; a pair the appends created goes.
TEST(AppendUndo, RestorePutsThePairBackByteForByte) {
    std::string dir = test::freshDir("undo");
    FileSystem& fs = FileSystem::posix();
    const TablePair pair{dir + "/W.DTP", dir + "/W.DPX"};
    // Opens the table with its index, or creates both with an index on RECID when the table is
    // missing. It then appends records numbered from to to, each with its number as its id.
    auto append = [&pair](int from, int to) {
        auto t = engine::Table::open(pair.table);
        if (!t) {
            t = engine::Table::create(pair.table, {{"NAME", 'C', 20, 0}, {"RECID", 'N', 12, 0}});
            ASSERT_TRUE(t->createIndex(pair.index, {{"ID_TAG", "RECID"}}));
        } else {
            ASSERT_TRUE(t->openIndex(pair.index));
        }
        for (int i = from; i <= to; ++i) {
            t->appendStart();
            t->assign(t->field("NAME"), "name " + std::to_string(i));
            t->assignInt(t->field("RECID"), i);
            ASSERT_TRUE(t->append());
        }
        ASSERT_TRUE(t->close());
    };
    {
        AppendUndo undo(fs);
        // Kept before the pair exists, so restoring removes what the appends created and leaves
        // the folder empty, the copy set aside included.
        ASSERT_TRUE(undo.keep(pair, dir + "/ASIDE.DPX").ok());
        append(1, 3);
        ASSERT_TRUE(undo.restore().ok());
        EXPECT_TRUE(listFolder(dir).empty());
    }
    append(1, 3);
    const std::string table = readFile(pair.table);
    const std::string index = readFile(pair.index);
    {
        AppendUndo undo(fs);
        ASSERT_TRUE(undo.keep(pair, dir + "/ASIDE.DPX").ok());
        // Records 4 to 500 grow the table past its old size; restoring brings back both files byte
        // for byte.
        append(4, 500);
        ASSERT_NE(readFile(pair.table).size(), table.size());
        ASSERT_TRUE(undo.restore().ok());
    }
    EXPECT_TRUE(readFile(pair.table) == table);
    EXPECT_TRUE(readFile(pair.index) == index);
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"W.DTP", "W.DPX"}));
    {
        AppendUndo kept(fs);  // not restored: the appends stay, the copy aside goes
        ASSERT_TRUE(kept.keep(pair, dir + "/ASIDE.DPX").ok());
        append(4, 5);
    }
    // The two appended records remain: five in all.
    EXPECT_EQ(engine::Table::open(pair.table)->recordCount(), 5);
    EXPECT_EQ(listFolder(dir), (std::set<std::string>{"W.DTP", "W.DPX"}));
}

}  // namespace
}  // namespace ledgerly
