// What keeps a user's documents private and whole: one writer per document, changes by another
// program noticed, protection kept, record identifiers checked, working copies private.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "platform/command_ids.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "store/list_fill.h"
#include "store/status_counts.h"
#include "store/working_folder.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::listFolder;
using test::readFile;
using test::writeFile;

// Returns the permission bits, including setuid, setgid and sticky, and fails the test if the path
// cannot be examined.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// SetUp resets process-wide state (status counts, the list overflow flag and the working copy
// counter) so that results do not depend on test order. Each test also gets a fresh document
// folder in dir_ and a fresh working folder in work_.
class DocumentSafety : public ::testing::Test {
protected:
    void SetUp() override {
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        dir_ = test::freshDir("safety");
        work_ = test::freshWorkingFolder();
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    QString qpath(const char* name) const { return QString::fromStdString(path(name)); }

    // A saved directory with entries of these record identifiers.
    void saveWithIds(const std::string& file, std::initializer_list<std::int32_t> ids) {
        CPhoneDoc doc;
        ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        for (std::int32_t id : ids) {
            PhoneEntry e;
            e.lastName = "Id" + std::to_string(id);
            e.recId = id;
            // Entries are appended straight to the working table with hand-set identifiers, so a
            // test can plant identifiers the header does not know about.
            ASSERT_TRUE(PhoneTable(doc.workingTablePath()).append(e).ok());
        }
        ASSERT_TRUE(doc.saveDocumentFiles(file).ok());
    }
    // Overwrites the next record identifier in a saved header (after the version "\x03" "1.0").
    static void setNextId(const std::string& file, std::int32_t next) {
        std::fstream header(file, std::ios::in | std::ios::out | std::ios::binary);
        char bytes[4];
        std::memcpy(bytes, &next, 4);  // little-endian machines only, like the format
        // Offset 4 is one length byte plus the three bytes of "1.0".
        header.seekp(4);
        header.write(bytes, 4);
    }

    std::string dir_;
    std::string work_;
    // A single counter is shared by every create and open in a test, so their working copy names
    // do not collide.
    std::uint16_t counter_ = 0;
};

// Opening raises the next identifier to the largest of the header's value, the largest recId plus
// one, and 1. Worked: a header of 5 with recIds 9 and 2 gives 10. The cases expect INT_MAX never
// to be handed out: a next identifier of INT_MAX means none is left, and nothing wraps.
TEST_F(DocumentSafety, NextRecordIdIsRaisedToAtLeastOneAndAboveEveryRecId) {
    struct Case {
        std::int32_t headerNext;
        std::initializer_list<std::int32_t> recIds;
        std::int32_t expected;
        bool canAdd;
    };
    const Case cases[] = {
        {0, {}, 1, true},
        {-5, {}, 1, true},
        {-5, {3}, 4, true},
        {5, {9, 2}, 10, true},               // RECIDs beyond the header's next id
        {12, {9, 2}, 12, true},              // a higher next id stays
        {INT_MAX, {}, INT_MAX, false},       // used up: refuses, never wraps
        {3, {INT_MAX - 1}, INT_MAX, false},  // the last identifier taken
        {3, {INT_MAX}, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.headerNext) + " with " + std::to_string(c.recIds.size()));
        // Each case saves over the previous case's N.PHN and then patches its header.
        saveWithIds(path("N.PHN"), c.recIds);
        setNextId(path("N.PHN"), c.headerNext);
        CPhoneDoc doc;
        ASSERT_TRUE(doc.openDocumentFiles(path("N.PHN"), counter_).ok());
        EXPECT_EQ(doc.nextRecordId(), c.expected);
        EXPECT_EQ(doc.canTakeRecordId(), c.canAdd);
    }
}

TEST_F(DocumentSafety, ASecondWindowIsToldAndMayOnlyReadWhileTheFirstHasItOpen) {
    saveWithIds(path("A.PHN"), {1, 2});
    CPhoneDoc first;
    ASSERT_TRUE(first.openDocumentFiles(path("A.PHN"), counter_).ok());

    CPhoneDoc second;
    FileStatus st = second.openDocumentFiles(path("A.PHN"), counter_);
    EXPECT_TRUE(st.locked());
    EXPECT_EQ(st.message, "A.PHN is open in another Ledgerly window.");
    // A refused open leaves no working table behind.
    EXPECT_TRUE(second.workingTablePath().empty());

    ASSERT_TRUE(second.openDocumentFiles(path("A.PHN"), counter_, /*readOnly=*/true).ok());
    EXPECT_TRUE(second.isReadOnly());
    EXPECT_EQ(PhoneTable(second, "A.PHN").count(), 2);
    // Its changes cannot go over the first window's file, and both tables are their own.
    ASSERT_TRUE(first.makeWorkingCopy().ok());
    ASSERT_TRUE(second.makeWorkingCopy().ok());
    // Each window's working copy is its own table.
    EXPECT_NE(second.workingTablePath(), first.workingTablePath());
    const std::string before = readFile(path("A.DTP"));
    // The read-only window may not save over the locked document, and the first window's table
    // stays byte for byte the same.
    st = second.saveDocumentFiles(path("A.PHN"));
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message.find("open in another Ledgerly window"), std::string::npos);
    EXPECT_EQ(readFile(path("A.DTP")), before);
    // Saving under another name is fine and makes it the document's own.
    ASSERT_TRUE(second.saveDocumentFiles(path("B.PHN")).ok());
    EXPECT_FALSE(second.isReadOnly());

    // The first window keeps its lock across its own saves.
    ASSERT_TRUE(first.saveDocumentFiles(path("A.PHN")).ok());
    CPhoneDoc third;
    EXPECT_TRUE(third.openDocumentFiles(path("A.PHN"), counter_).locked());
    // Releasing the working copy drops the lock, so only then can the third window open the
    // document for writing.
    first.releaseWorkingCopy();
    EXPECT_TRUE(third.openDocumentFiles(path("A.PHN"), counter_).ok());
}

// Anyone who may read a document may lock it; a lock of another user is told as such, and the
// document opens read-only on OK.
TEST_F(DocumentSafety, ALockOfAnotherUserIsToldAsSuchAndTheDocumentOpensReadOnly) {
    // The child switches to uid and gid 65534, which only root can do.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    saveWithIds(path("A.PHN"), {1});
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    // The child opens the document read-only, drops to another user, and takes an exclusive flock
    // on that read-only descriptor. It signals with one byte once it holds the lock, then waits
    // until it is killed.
    if (other == 0) {
        const int fd = ::open(path("A.PHN").c_str(), O_RDONLY);
        if (fd < 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::flock(fd, LOCK_EX) != 0 ||
            ::write(ready[1], "r", 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    char byte = 0;
    // Waiting for the byte ensures the lock is held before the open below tries it.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    {
        // Answers OK to the one question and records what was asked; after OK, onOpenDocument
        // opens the document read-only.
        ScopedMessageAnswer ok(MessageBox::IdOk);
        CPhoneDoc doc;
        EXPECT_TRUE(doc.onOpenDocument(qpath("A.PHN")));
        ASSERT_EQ(ok.asked().size(), 1u);
        EXPECT_EQ(ok.asked()[0].text, "A.PHN is locked by another user.");
        EXPECT_EQ(ok.asked()[0].buttons, MessageBox::OkCancel);
        EXPECT_TRUE(doc.isReadOnly());
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The lock ended with the killed process, so an ordinary open succeeds again.
    CPhoneDoc doc;
    EXPECT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
}

TEST_F(DocumentSafety, OpeningADocumentOpenElsewhereAsksAndSaveThenAsksForANewName) {
    saveWithIds(path("A.PHN"), {1});
    CPhoneDoc first;
    ASSERT_TRUE(first.openDocumentFiles(path("A.PHN"), counter_).ok());
    {
        ScopedMessageAnswer cancel(MessageBox::IdCancel);
        CPhoneDoc second;
        // Cancel makes onOpenDocument fail.
        EXPECT_FALSE(second.onOpenDocument(qpath("A.PHN")));
        ASSERT_EQ(cancel.asked().size(), 1u);
        EXPECT_EQ(cancel.asked()[0].text, "A.PHN is open in another Ledgerly window.");
        EXPECT_EQ(cancel.asked()[0].buttons, MessageBox::OkCancel);
    }
    ScopedMessageAnswer ok(MessageBox::IdOk);
    CPhoneDoc second;
    ASSERT_TRUE(second.onOpenDocument(qpath("A.PHN")));
    // A path and a pending change make FileSave act on a document that is open read-only.
    second.setPathName(qpath("A.PHN"), false);
    second.setModified();
    int asked = 0;
    // The answerer stands in for the save dialog and counts how often it was asked; the previous
    // answerer is restored afterward.
    auto previous = FileDialog::setAnswerer([&](const FileDialog::Request&) {
        ++asked;
        return qpath("COPY.PHN");
    });
    EXPECT_TRUE(second.onCommand(cmd::FileSave));
    FileDialog::setAnswerer(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(second.pathName(), qpath("COPY.PHN"));
    // The table was written beside the new name, and the save cleared the modified flag.
    EXPECT_TRUE(test::fileExists(path("COPY.DTP")));
    EXPECT_FALSE(second.isModified());
}

TEST_F(DocumentSafety, ADocumentChangedByAnotherProgramIsNotOverwrittenUnasked) {
    saveWithIds(path("A.PHN"), {1});
    CPhoneDoc doc;
    ASSERT_TRUE(doc.onOpenDocument(qpath("A.PHN")));
    // Right after opening, the file is as the document last saw it.
    EXPECT_FALSE(doc.changedOnDisk(path("A.PHN")));
    // Another program replaces the file (a lock is only advisory).
    const std::string theirs = readFile(path("A.PHN")) + "their bytes";
    writeFile(path("A.PHN.tmp"), theirs);
    // The rename puts a different file at the path, as another program's save would.
    ASSERT_EQ(::rename(path("A.PHN.tmp").c_str(), path("A.PHN").c_str()), 0);
    {
        ScopedMessageAnswer no(MessageBox::IdNo);
        // No refuses the save and leaves the other program's bytes in place.
        EXPECT_FALSE(doc.onSaveDocument(qpath("A.PHN")));
        ASSERT_EQ(no.asked().size(), 1u);
        EXPECT_EQ(no.asked()[0].text, "A.PHN was changed by another program. Save anyway?");
        EXPECT_EQ(readFile(path("A.PHN")), theirs);
    }
    ScopedMessageAnswer yes(MessageBox::IdYes);
    // Yes overwrites the file.
    EXPECT_TRUE(doc.onSaveDocument(qpath("A.PHN")));
    EXPECT_NE(readFile(path("A.PHN")), theirs);
    // Its own save is no change by another program.
    EXPECT_FALSE(doc.changedOnDisk(path("A.PHN")));
}

TEST_F(DocumentSafety, SaveKeepsTheProtectionOfTheDocumentsFiles) {
    saveWithIds(path("A.PHN"), {1});
    ::chmod(path("A.PHN").c_str(), 0600);
    ::chmod(path("A.DTP").c_str(), 0640);
    ASSERT_EQ(::chown(path("A.PHN").c_str(), static_cast<uid_t>(-1), 1), 0);
    ::unlink(path("A.DPX").c_str());
    CPhoneDoc doc;
    ASSERT_TRUE(doc.openDocumentFiles(path("A.PHN"), counter_).ok());
    PhoneEntry e;
    e.lastName = "Second";
    e.recId = doc.takeNextRecordId();
    ASSERT_TRUE(PhoneTable(doc.workingTablePath()).append(e).ok());
    ASSERT_TRUE(doc.saveDocumentFiles(path("A.PHN")).ok());
    EXPECT_EQ(modeOf(path("A.PHN")), 0600u);
    EXPECT_EQ(modeOf(path("A.DTP")), 0640u);
    // The new index takes the header's private mode.
    EXPECT_EQ(modeOf(path("A.DPX")), 0600u);  // new beside a private document: private too
    struct stat st {};
    ASSERT_EQ(::stat(path("A.PHN").c_str(), &st), 0);
    // The group survives the save, and the owner is left as it was.
    EXPECT_EQ(st.st_gid, 1u);

    // A read-only document is refused and loses nothing.
    ::chmod(path("A.PHN").c_str(), 0444);
    const std::string header = readFile(path("A.PHN"));
    const std::string table = readFile(path("A.DTP"));
    FileStatus refused = doc.saveDocumentFiles(path("A.PHN"));
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message.find("A.PHN"), std::string::npos);
    EXPECT_EQ(readFile(path("A.PHN")), header);
    EXPECT_EQ(readFile(path("A.DTP")), table);
    // Only A.PHN, A.DTP and A.DPX remain, so the refused save left no temporary files behind.
    EXPECT_EQ(listFolder(dir_).size(), 3u);
}

TEST_F(DocumentSafety, WorkingCopiesArePrivateAndEachDocumentHasItsOwn) {
    saveWithIds(path("A.PHN"), {1});
    CPhoneDoc opened;
    ASSERT_TRUE(opened.openDocumentFiles(path("A.PHN"), counter_).ok());
    ASSERT_TRUE(opened.makeWorkingCopy().ok());
    // Two programs starting at the same moment count from the same number.
    std::uint16_t otherCounter = 0;
    CPhoneDoc a;
    CPhoneDoc b;
    ASSERT_TRUE(a.newDocumentFiles(counter_, 300).ok());
    // The paths still differ even though otherCounter starts from zero, because numbers whose
    // files exist are skipped.
    ASSERT_TRUE(b.newDocumentFiles(otherCounter, 300).ok());
    EXPECT_NE(a.workingTablePath(), b.workingTablePath());
    EXPECT_NE(a.workingTablePath(), opened.workingTablePath());

    EXPECT_EQ(dirOf(opened.workingTablePath()), work_);
    // The working folder is private to its owner, and so is every file in it.
    EXPECT_EQ(modeOf(work_), 0700u);
    for (const std::string& name : listFolder(work_)) {
        EXPECT_EQ(modeOf(work_ + "/" + name), 0600u) << name;
    }
    PhoneEntry e;
    e.lastName = "New";
    // The first append creates the working table and index, both private; b's table stays empty.
    ASSERT_TRUE(PhoneTable(a.workingTablePath()).append(e).ok());
    EXPECT_EQ(modeOf(a.workingTablePath()), 0600u);
    EXPECT_EQ(modeOf(a.workingIndexPath()), 0600u);
    EXPECT_EQ(PhoneTable(b.workingTablePath()).count(), 0);

    // remove deletes the whole working folder, files included.
    WorkingFolder::current().remove();
    EXPECT_FALSE(test::fileExists(work_));
}

TEST_F(DocumentSafety, FoldersThatAreNotOursAreNeverTakenForLeftovers) {
    // Each of the two folders below is named like a program's working folder and holds files that
    // look like a leftover; neither may be reported or emptied.
    const std::string base = WorkingFolder::baseDirectory();
    const std::string victim = test::freshDir("victim");
    writeFile(victim + "/DTP0001.TMP", "document=\n");
    writeFile(victim + "/DTP0001.DTP", "precious");
    ::chmod(victim.c_str(), 0700);
    ASSERT_EQ(::symlink(victim.c_str(), (base + "/ledgerly-1-linked").c_str()), 0);
    const std::string open = base + "/ledgerly-2-public";
    ::mkdir(open.c_str(), 0755);
    ::chmod(open.c_str(), 0755);
    writeFile(open + "/DTP0001.TMP", "document=\n");
    writeFile(open + "/DTP0001.DTP", "someone's");

    WorkingFolder probe;
    EXPECT_TRUE(probe.findLeftovers().empty());
    probe.discardLeftoversExcept({});
    EXPECT_EQ(readFile(victim + "/DTP0001.DTP"), "precious");
    EXPECT_EQ(readFile(open + "/DTP0001.DTP"), "someone's");
    ::unlink((base + "/ledgerly-1-linked").c_str());
}

}  // namespace
}  // namespace ledgerly
