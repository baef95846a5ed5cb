// A saving program killed at random moments: the next start finds the old or the new entries,
// never a mix, offers unsaved work back and leaves no litter.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include "file_helpers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "store/working_folder.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using test::listFolder;

// The helper started with mode and path; returns once it printed "ready".
pid_t startSaver(const char* mode, const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(CRASH_SAVER, CRASH_SAVER, mode, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string got;
    pollfd p{out[0], POLLIN, 0};
    while (got.find('\n') == std::string::npos && ::poll(&p, 1, 10000) == 1) {
        char buf[64];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        got.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    EXPECT_EQ(got, "ready\n");
    return pid;
}

void killSaver(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// What the next start does with what a dead program left.
std::vector<WorkingFolder::Leftover> nextStart(bool discard = true) {
    WorkingFolder probe;
    auto leftovers = probe.findLeftovers();
    if (discard) {
        probe.discardLeftoversExcept({});
    }
    return leftovers;
}

bool hasSaveLitter(const std::string& dir) {
    for (const std::string& name : listFolder(dir)) {
        if (name.find(".saving-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool hasLitter(const std::string& dir, pid_t pid) {
    if (hasSaveLitter(dir)) {
        return true;
    }
    const std::string folder = "ledgerly-" + std::to_string(pid) + "-";
    for (const std::string& name : listFolder(WorkingFolder::baseDirectory())) {
        if (name.compare(0, folder.size(), folder) == 0) {
            return true;
        }
    }
    return false;
}

TEST(CrashedSaves, EveryKillLeavesTheOldOrTheNewEntriesAndNoLitter) {
    const std::string dir = test::freshDir("crash-loop");
    const std::string path = dir + "/A.PHN";
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int opened = 0;
    int interrupted = 0;  // kills that left a save half done
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        pid_t pid = startSaver("save", path);
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        killSaver(pid);
        interrupted += hasSaveLitter(dir) ? 1 : 0;
        nextStart();
        EXPECT_FALSE(hasLitter(dir, pid));
        if (!test::fileExists(path)) {
            continue;  // killed before its first save
        }
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        PhoneTable table(doc.workingTablePath());
        std::set<std::string> names;
        std::int32_t largestId = 0;
        for (std::int32_t r = 1; r <= table.count(); ++r) {
            PhoneEntry e;
            ASSERT_TRUE(table.read(e, r).ok);
            names.insert(e.lastName);
            largestId = std::max(largestId, e.recId);
        }
        EXPECT_LE(names.size(), 1u) << "entries of two saves mixed";
        EXPECT_GT(doc.nextRecordId(), largestId);
        ++opened;
        doc.releaseWorkingCopy();
    }
    EXPECT_GT(opened, 0);
    RecordProperty("interrupted", interrupted);
}

TEST(CrashedSaves, UnsavedWorkOfAKilledProgramIsFoundThenItsFolderGoes) {
    const std::string dir = test::freshDir("crash-hold");
    const std::string path = dir + "/B.PHN";
    {
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.newDocumentFiles(counter, 300).ok());
        ASSERT_TRUE(doc.saveDocumentFiles(path).ok());
    }
    pid_t pid = startSaver("hold", path);
    ASSERT_GT(pid, 0);
    // A running program's copy is not a leftover.
    EXPECT_TRUE(nextStart(/*discard=*/false).empty());
    killSaver(pid);

    auto leftovers = nextStart();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].note.document, path);
    EXPECT_TRUE(leftovers[0].changed);
    EXPECT_FALSE(hasLitter(dir, pid));
}

}  // namespace
}  // namespace ledgerly
