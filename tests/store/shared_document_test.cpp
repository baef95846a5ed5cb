// An opened document reads its own table pair until the first change: nothing is copied at
// open, nothing reaches the user's files before Save, and a write that skips the gate fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "engine/engine.h"
#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "store/read_only_env.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::listFolder;
using test::readFile;
using test::writeFile;

// Returns 0 when stat fails. Comparing inodes tells a file rewritten in place from one replaced by
// a rename.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SharedDocument : public ::testing::Test {
protected:
    // Saves a directory of three entries (Ada, Bob, Cy, with ids 1 to 3) and drops its working
    // table. It then snapshots every file, so each test can check that the user's folder is byte
    // for byte as saved.
    void SetUp() override {
        dir_ = test::freshDir("shared");
        work_ = test::freshWorkingFolder();
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        for (const char* name : {"Ada", "Bob", "Cy"}) {
            PhoneEntry e;
            e.lastName = name;
            e.recId = doc.takeNextRecordId();
            ASSERT_TRUE(PhoneTable(doc, "").append(e).ok());
        }
        ASSERT_TRUE(doc.saveDocumentFiles(path("A.PHN")).ok());
        doc.releaseWorkingCopy();
        saved_ = snapshot();
    }

    std::string path(const char* name) const { return dir_ + "/" + name; }

    // Maps each name in the document folder to its bytes; comparing two snapshots catches any file
    // added, removed or changed.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : listFolder(dir_)) {
            files[name] = readFile(dir_ + "/" + name);
        }
        return files;
    }

    std::string dir_;
    std::string work_;
    std::uint16_t counter_ = 0;
    std::map<std::string, std::string> saved_;
};

TEST_F(SharedDocument, OpenCopiesNothingAndEveryChangeMakesTheCopyFirst) {
    using Change = std::function<FileStatus(PhoneTable&)>;
    const std::pair<const char*, Change> changes[] = {
        {"append",
         [](PhoneTable& t) {
             PhoneEntry e;
             e.lastName = "Dee";
             e.recId = 4;
             return t.append(e);
         }},
        {"update",
         [](PhoneTable& t) {
             PhoneEntry e;
             e.lastName = "Bea";
             e.recId = 2;
             return t.update(e, 2);
         }},
        {"remove", [](PhoneTable& t) { return t.remove(1); }},
        {"append each", [](PhoneTable& t) {
             // n++ == 0 is true on the first call only, so the callback fills one entry and
             // refuses the next.
             int n = 0;
             return t.appendEach([&n](PhoneEntry& e) {
                 e.lastName = "Eve";
                 e.recId = 5;
                 return n++ == 0;
             });
         }}};
    // Each change runs on its own fresh open. The document starts shared with an empty working
    // folder, and the change makes the copy and ends the sharing. Afterwards only the working
    // table differs from the saved files.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        CPhoneDoc doc;
        ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
        EXPECT_TRUE(doc.isShared());
        EXPECT_EQ(doc.nextRecordId(), 4);
        EXPECT_TRUE(listFolder(work_).empty());  // no copy, not even its note
        // The second argument is the name the table uses in its messages, as the replaced-table
        // test's message shows.
        PhoneTable table(doc, "A.PHN");
        EXPECT_EQ(table.count(), 3);

        ASSERT_TRUE(change(table).ok());
        EXPECT_FALSE(doc.isShared());
        EXPECT_EQ(snapshot(), saved_);
        EXPECT_NE(readFile(doc.workingTablePath()), saved_["A.DTP"]);
        doc.releaseWorkingCopy();
    }
}

TEST_F(SharedDocument, EscapeDuringTheCopyStopsTheChangeAndLeavesEverythingAsItWas) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
    // A progress callback that refuses every chunk cancels the copy that the first change needs.
    doc.setCopyProgress([](std::uint64_t, std::uint64_t) { return false; });
    PhoneTable table(doc, "A.PHN");
    PhoneEntry e;
    e.lastName = "Dee";
    const FileStatus st = table.append(e);
    EXPECT_TRUE(st.cancelled());
    EXPECT_TRUE(doc.isShared());
    // After the cancelled copy, one file remains in the working folder, the document stays shared
    // and the change never reaches the table.
    EXPECT_EQ(listFolder(work_), (std::set<std::string>{"DTP0002.TMP"}));
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(snapshot(), saved_);

    // With the callback cleared, the same append copies the table and goes through.
    doc.setCopyProgress({});
    ASSERT_TRUE(table.append(e).ok());
    EXPECT_EQ(table.count(), 4);
}

// A change that skips the gate meets the read-only door: it fails and the file keeps its bytes.
TEST_F(SharedDocument, AWriteThroughTheReadOnlyEnvFailsAndChangesNothing) {
    // The table is opened by path, bypassing the document, with the guard as its file access. Only
    // A's pair is guarded, so reads pass and every write fails.
    ReadOnlyEnv guard(engine::Env::standard());
    guard.setGuarded({path("A.DTP"), path("A.DPX")});
    PhoneTable table(path("A.DTP"), "A.PHN");
    table.table().setEnv(&guard);
    EXPECT_EQ(table.count(), 3);
    PhoneEntry e;
    e.lastName = "Dee";
    EXPECT_FALSE(table.append(e).ok());
    EXPECT_FALSE(table.update(e, 1).ok());
    EXPECT_FALSE(table.remove(1).ok());
    EXPECT_EQ(snapshot(), saved_);
    // Another file passes through as it is.
    PhoneTable other(path("B.DTP"), "B.PHN");
    other.table().setEnv(&guard);
    // B's pair is not guarded, so its append is let through.
    EXPECT_TRUE(other.append(e).ok());
}

TEST_F(SharedDocument, SaveWritesOnlyTheHeaderAndSaveAsCopiesThePair) {
    const ino_t table = inodeOf(path("A.DTP"));
    CPhoneDoc doc;
    ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
    doc.header().specialMessage = "AIR MAIL";
    // While the document is shared, Save writes only the header: the table keeps its inode and
    // bytes, and the index keeps its bytes.
    ASSERT_TRUE(doc.saveDocumentFiles(path("A.PHN")).ok());
    EXPECT_TRUE(doc.isShared());
    EXPECT_EQ(inodeOf(path("A.DTP")), table);
    EXPECT_EQ(readFile(path("A.DTP")), saved_["A.DTP"]);
    EXPECT_EQ(readFile(path("A.DPX")), saved_["A.DPX"]);

    // Save As to another name copies the pair beside the new header.
    ASSERT_TRUE(doc.saveDocumentFiles(path("B.PHN")).ok());
    EXPECT_EQ(readFile(path("B.DTP")), saved_["A.DTP"]);
    EXPECT_EQ(readFile(path("B.DPX")), saved_["A.DPX"]);
    // Reads continue from the pair saved, so A may change without disturbing them.
    std::remove(path("A.DTP").c_str());
    PhoneTable t(doc, "B.PHN");
    EXPECT_EQ(t.count(), 3);
    PhoneEntry e;
    e.lastName = "Dee";
    ASSERT_TRUE(t.append(e).ok());
    ASSERT_TRUE(doc.saveDocumentFiles(path("B.PHN")).ok());
    // B now holds the fourth entry, appended after the document's reads moved to B's pair.
    EXPECT_EQ(PhoneTable(path("B.DTP")).count(), 4);
    doc.releaseWorkingCopy();
}

TEST_F(SharedDocument, ATableReplacedByAnotherProgramIsReportedNotRead) {
    CPhoneDoc doc;
    ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
    PhoneTable table(doc, "A.PHN");
    ASSERT_EQ(table.count(), 3);
    {
        // Another program saves its own version the safe way: a new file renamed over.
        CPhoneDoc other;
        ASSERT_TRUE(other.newDocumentFiles(counter_, 300).ok());
        PhoneEntry e;
        e.lastName = "Zed";
        e.recId = 1;
        ASSERT_TRUE(PhoneTable(other, "").append(e).ok());
        ASSERT_TRUE(other.saveDocumentFiles(path("C.PHN")).ok());
        // The rename gives A.DTP a new inode and other content.
        ASSERT_EQ(std::rename(path("C.DTP").c_str(), path("A.DTP").c_str()), 0);
    }
    const std::string replaced = readFile(path("A.DTP"));
    FileStatus st;
    // At its next use the table notices the replacement and reports it under the name it was
    // given.
    table.count(&st);
    EXPECT_EQ(st.message,
              "A.PHN was changed by another program. Close it and open it again to see the "
              "changes.");
    PhoneEntry e;
    e.lastName = "Dee";
    // The append fails as well, so the document stays shared and the replacement keeps its bytes.
    EXPECT_FALSE(table.append(e).ok());
    EXPECT_TRUE(doc.isShared());
    EXPECT_EQ(readFile(path("A.DTP")), replaced);
}

TEST_F(SharedDocument, AMissingIndexIsBuiltAsideAndKeptBesideOnlyWhenTheDocumentIsOurs) {
    std::remove(path("A.DPX").c_str());
    CPhoneDoc readOnly;
    // A read-only open with no index must build the index somewhere other than beside the
    // document.
    ASSERT_TRUE(readOnly.openDocumentFiles(path("A.PHN"), counter_, /*readOnly=*/true).ok());
    EXPECT_FALSE(test::fileExists(path("A.DPX")));
    PhoneEntry found;
    EXPECT_GT(PhoneTable(readOnly, "A.PHN").findById(found, 2), 0);
    EXPECT_EQ(found.lastName, "Bob");
    // Its first change copies the table beside the index already built.
    PhoneEntry e;
    e.lastName = "Dee";
    e.recId = 4;
    ASSERT_TRUE(PhoneTable(readOnly, "A.PHN").append(e).ok());
    // The new entry is found by its id in the copy, and A.DPX is still absent.
    EXPECT_EQ(PhoneTable(readOnly, "A.PHN").findById(found, 4), 4);
    EXPECT_FALSE(test::fileExists(path("A.DPX")));
    readOnly.releaseWorkingCopy();

    CPhoneDoc doc;
    // A normal open writes the rebuilt index beside the document, and the working folder holds
    // only one file.
    ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
    EXPECT_TRUE(test::fileExists(path("A.DPX")));
    EXPECT_EQ(listFolder(work_), (std::set<std::string>{"DTP0003.TMP"}));  // nothing else
    EXPECT_GT(PhoneTable(doc, "A.PHN").findById(found, 3), 0);
}

}  // namespace
}  // namespace ledgerly
