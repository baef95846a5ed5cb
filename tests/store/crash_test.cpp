// A saving program killed at random moments: the next start finds the old or the new entries
// and header, never a mix, offers unsaved work back and leaves no litter; imports and exports
// killed the same way leave the old or the new file and nothing beside it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "file_helpers.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_table.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_table.h"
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

bool hasCommitLitter(const std::string& dir) {
    for (const std::string& name : listFolder(dir)) {
        if (name.find(".commit") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Kills per kind; LEDGERLY_CRASH_KILLS raises it for a longer run.
int killsOf(int usual) {
    const char* set = std::getenv("LEDGERLY_CRASH_KILLS");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : usual;
}

struct LoopCounts {
    int kills = 0;
    int committedLeft = 0;  // kills that left a committed save for the next start to finish
    int halfWritten = 0;    // kills that left temporary files of a save not yet committed
};

// Starts the helper in mode on path again and again and kills it at a random moment of its
// rounds; each time the next start runs, then check looks at what is on disk.
LoopCounts killLoop(const char* mode, const std::string& path, int kills,
                    const std::function<void()>& check) {
    const std::string dir = dirOf(path);
    LoopCounts counts;
    // One whole round first: its length sets the range of the kill moments, so a slow build
    // (sanitizers) is killed inside its saves as often as a fast one.
    Saver first = startSaver(mode, path);
    EXPECT_GT(first.pid, 0);
    auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(readLine(first), "saved");
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begun);
    killSaver(first);
    nextStart();

    std::mt19937 random(11);
    std::uniform_int_distribution<long> delayUs(0, 3 * round.count() + 500);
    for (int kill = 0; kill < kills && !::testing::Test::HasFatalFailure(); ++kill) {
        SCOPED_TRACE(std::string(mode) + " kill " + std::to_string(kill));
        Saver saver = startSaver(mode, path);
        if (saver.pid <= 0) {
            ADD_FAILURE() << "the helper did not start";
            break;
        }
        const pid_t pid = saver.pid;
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        killSaver(saver);
        counts.committedLeft += hasCommitLitter(dir) ? 1 : 0;
        counts.halfWritten += hasSaveLitter(dir) ? 1 : 0;
        nextStart();
        EXPECT_FALSE(hasLitter(dir, pid));
        EXPECT_FALSE(hasCommitLitter(dir));
        check();
        ++counts.kills;
    }
    return counts;
}

void recordCounts(const std::string& kind, const LoopCounts& counts) {
    ::testing::Test::RecordProperty(kind + "_kills", counts.kills);
    ::testing::Test::RecordProperty(kind + "_committed_left", counts.committedLeft);
    ::testing::Test::RecordProperty(kind + "_half_written", counts.halfWritten);
}

// Every entry of a kind's table, in record order.
template <class Entry, class Table>
std::vector<Entry> readAll(Table& table) {
    std::vector<Entry> entries;
    for (std::int32_t r = 1; r <= table.count(); ++r) {
        Entry e;
        EXPECT_TRUE(table.read(e, r).ok());
        entries.push_back(std::move(e));
    }
    return entries;
}

// "T<round>|<table round>" of a header marker: the table round.
std::string tableRoundOf(const std::string& marker) {
    const std::size_t bar = marker.find('|');
    return bar == std::string::npos ? "<no marker: " + marker + ">" : marker.substr(bar + 1);
}

TEST(CrashedSaves, EveryKillLeavesTheOldOrTheNewEntriesAndNoLitter) {
    const std::string path = test::freshDir("crash-loop") + "/A.PHN";
    const LoopCounts counts = killLoop("save", path, killsOf(30), [&] {
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        PhoneTable table(doc, path);
        std::set<std::string> names;
        std::int32_t largestId = 0;
        for (const PhoneEntry& e : readAll<PhoneEntry>(table)) {
            names.insert(e.lastName);
            largestId = std::max(largestId, e.recId);
        }
        EXPECT_EQ(names.size(), 1u) << "entries of two saves mixed";
        EXPECT_GT(doc.nextRecordId(), largestId);
    });
    recordCounts("phones", counts);
}

// Two rounds in three change the table and the header, the third only the header (a to-do);
// the header names the round the table last changed in, so a header and a table of different
// saves show.
TEST(CrashedSaves, ReminderSavesLeaveHeaderAndTableOfOneSave) {
    const std::string path = test::freshDir("crash-reminders") + "/A.REM";
    const LoopCounts counts = killLoop("reminders", path, killsOf(160), [&] {
        CReminderDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        // Read before anything asks for the next identifier, which raises it above the table.
        const std::vector<std::int32_t> pending = doc.header().alarmList;
        const std::vector<ToDoItem> toDo = doc.header().toDoItems;
        ASSERT_EQ(toDo.size(), 1u);
        ReminderTable table(doc, path);
        std::set<std::string> names;
        std::set<std::int32_t> ids;
        for (const ReminderRecord& rec : readAll<ReminderRecord>(table)) {
            names.insert(rec.text);
            ids.insert(rec.recId);
        }
        EXPECT_EQ(names, std::set<std::string>{tableRoundOf(toDo[0].text)})
            << "to-do list and table of two saves";
        EXPECT_EQ(std::set<std::int32_t>(pending.begin(), pending.end()), ids)
            << "pending alarms and table of two saves";
    });
    recordCounts("reminders", counts);
}

TEST(CrashedSaves, GlossarySavesLeaveHeaderAndTableOfOneSave) {
    const std::string path = test::freshDir("crash-glossary") + "/A.GLS";
    const LoopCounts counts = killLoop("glossary", path, killsOf(160), [&] {
        CGlossaryDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        const std::string marker = doc.header().secondFont.faceName.toStdString();
        const std::string round = marker.substr(1, marker.find('|') - 1);
        EXPECT_EQ(doc.optionString()[0], static_cast<char>('0' + std::atol(round.c_str()) % 4))
            << "the preference of another save";
        GlossaryTable table(doc, path);
        std::set<std::string> titles;
        for (const GlossaryEntry& e : readAll<GlossaryEntry>(table)) {
            titles.insert(e.title);
        }
        EXPECT_EQ(titles, std::set<std::string>{tableRoundOf(marker)})
            << "header and table of two saves";
    });
    recordCounts("glossary", counts);
}

// The next record identifier an imported document file holds, as stored.
std::int32_t storedNextId(const std::string& header) {
    const std::size_t at = 1 + static_cast<unsigned char>(header.at(0));
    std::int32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value =
            value * 256 + static_cast<unsigned char>(header.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

TEST(CrashedImportsAndExports, LeaveTheOldOrTheNewFileAndNoLitter) {
    const std::string path = test::freshDir("crash-import") + "/imp.PHN";
    LoopCounts counts = killLoop("import", path, killsOf(40), [&] {
        if (!test::fileExists(path)) {
            return;  // killed before the first import was committed
        }
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.openDocumentFiles(path, counter).ok());
        PhoneTable table(doc, path);
        std::set<std::string> names;
        for (const PhoneEntry& e : readAll<PhoneEntry>(table)) {
            names.insert(e.lastName);
        }
        EXPECT_EQ(names.size(), 1u) << "entries of two imports mixed";
        EXPECT_EQ(storedNextId(test::readFile(path)), table.count() + 1)
            << "header and table of two imports";
    });
    recordCounts("imports", counts);

    const std::string words = test::freshDir("crash-export") + "/words.txt";
    counts = killLoop("export", words, killsOf(40), [&] {
        if (!test::fileExists(words)) {
            return;
        }
        const std::string bytes = test::readFile(words);
        EXPECT_EQ(bytes.size(), 200000u);
        EXPECT_EQ(bytes.find_first_not_of(bytes.at(0)), std::string::npos) << "a half export";
    });
    recordCounts("exports", counts);
}

// The "saved" lines the helper printed since the last call, without waiting.
int savesSince(const Saver& saver) {
    int saved = 0;
    pollfd p{saver.out, POLLIN, 0};
    char buffer[256];
    while (::poll(&p, 1, 0) == 1) {
        const ssize_t got = ::read(saver.out, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        saved += static_cast<int>(std::count(buffer, buffer + got, '\n'));
    }
    return saved;
}

// Another program trying the document's lock all through the saves of the one that has it open
// never gets it: the new file is locked before it takes the document's name.
TEST(CrashedSaves, ASavingProgramHoldsItsDocumentsLockWithoutAGap) {
    const std::string path = test::freshDir("lock-gap") + "/A.PHN";
    {
        CPhoneDoc doc;
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.newDocumentFiles(counter, 300).ok());
        ASSERT_TRUE(doc.saveDocumentFiles(path).ok());
    }
    Saver saver = startSaver("save", path);
    ASSERT_GT(saver.pid, 0);
    int saves = 0;
    int tries = 0;
    int taken = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (saves < 40 && std::chrono::steady_clock::now() < until) {
        std::unique_ptr<FileLock> lock;
        const FileStatus st = FileSystem::posix().lock(path, &lock);
        taken += st.ok() ? 1 : 0;
        EXPECT_TRUE(st.ok() || st.locked()) << st.message;
        ++tries;
        saves += savesSince(saver);
    }
    killSaver(saver);
    nextStart();
    EXPECT_GE(saves, 40);
    EXPECT_EQ(taken, 0) << "the lock was taken " << taken << " times in " << tries << " tries";
    RecordProperty("lock_tries", tries);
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
