// A saving program killed at random moments: the next start finds the old or the new entries,
// never a mix, offers unsaved work back and leaves no litter.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

struct Saver {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

// The next line the helper prints, without the line break; empty after 20 s or at its end.
std::string readLine(const Saver& saver) {
    std::string line;
    pollfd p{saver.out, POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 20000) == 1 && ::read(saver.out, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

// The helper started with mode and path; returns once it printed "ready".
Saver startSaver(const char* mode, const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    Saver saver;
    saver.pid = ::fork();
    if (saver.pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(CRASH_SAVER, CRASH_SAVER, mode, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    saver.out = out[0];
    EXPECT_EQ(readLine(saver), "ready");
    return saver;
}

void killSaver(const Saver& saver) {
    ::kill(saver.pid, SIGKILL);
    int status = 0;
    ::waitpid(saver.pid, &status, 0);
    ::close(saver.out);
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
    // One whole round first: its length sets the range of the kill moments, so a slow build
    // (sanitizers) is killed inside its saves as often as a fast one.
    Saver first = startSaver("save", path);
    ASSERT_GT(first.pid, 0);
    auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(readLine(first), "saved");
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begun);
    killSaver(first);
    nextStart();

    std::mt19937 random(11);
    std::uniform_int_distribution<long> delayUs(0, 2 * round.count() + 1000);
    int interrupted = 0;  // kills that left a save half done
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Saver saver = startSaver("save", path);
        ASSERT_GT(saver.pid, 0);
        const pid_t pid = saver.pid;
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        killSaver(saver);
        interrupted += hasSaveLitter(dir) ? 1 : 0;
        nextStart();
        EXPECT_FALSE(hasLitter(dir, pid));
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        PhoneTable table(doc, path);
        std::set<std::string> names;
        std::int32_t largestId = 0;
        for (std::int32_t r = 1; r <= table.count(); ++r) {
            PhoneEntry e;
            ASSERT_TRUE(table.read(e, r).ok());
            names.insert(e.lastName);
            largestId = std::max(largestId, e.recId);
        }
        EXPECT_EQ(names.size(), 1u) << "entries of two saves mixed";
        EXPECT_GT(doc.nextRecordId(), largestId);
        doc.releaseWorkingCopy();
    }
    RecordProperty("interrupted", interrupted);
}

TEST(CrashedSaves, AnotherProgramsDocumentIsLockedAndItsUnsavedWorkFoundAfterAKill) {
    const std::string dir = test::freshDir("crash-hold");
    const std::string path = dir + "/B.PHN";
    {
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.newDocumentFiles(counter, 300).ok());
        ASSERT_TRUE(doc.saveDocumentFiles(path).ok());
    }
    Saver saver = startSaver("hold", path);
    ASSERT_GT(saver.pid, 0);
    const pid_t pid = saver.pid;
    // A running program's copy is not a leftover, and its document is not for another writer.
    EXPECT_TRUE(nextStart(/*discard=*/false).empty());
    {
        CPhoneDoc second;
        std::uint16_t counter = 0;
        EXPECT_TRUE(second.openDocumentFiles(path, counter).locked());
    }
    killSaver(saver);

    auto leftovers = nextStart();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].note.document, path);
    EXPECT_TRUE(leftovers[0].changed);
    EXPECT_FALSE(hasLitter(dir, pid));
}

}  // namespace
}  // namespace ledgerly
