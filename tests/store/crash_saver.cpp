// A program that saves documents again and again, for tests that kill it at any moment. Its
// working folder lies under $XDG_RUNTIME_DIR like the program's. After its document is open it
// prints "ready", after each round "saved".
//
//   crash_saver save DOC       a telephone directory: every entry (up to 30, one more each round)
//                              gets the round's name "G<round>", then the document is saved
//   crash_saver reminders DOC  a reminder calendar: in two rounds of three every reminder is
//                              renamed "G<round>" and one more is added with an alarm; every
//                              round replaces the to-do list with "T<round>|<table round>", the
//                              round the table last changed in, and saves
//   crash_saver glossary DOC   a glossary: the table rounds as for reminders; every round sets
//                              a preference and the second font's face to
//                              "T<round>|<table round>", and saves
//   crash_saver import DOC     imports a directory of "I<round>" entries (more each round) as
//                              DOC, as File Import does
//   crash_saver export FILE    writes an export of 200,000 bytes of the round's letter to FILE
//   crash_saver hold DOC       adds the entry "Unsaved" to the open document, prints "ready" and
//                              waits to be killed
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "glossary/glossary_doc.h"
#include "glossary/glossary_table.h"
#include "phones/phone_doc.h"
#include "phones/phone_exchange.h"
#include "phones/phone_table.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_table.h"
#include "store/document_files.h"
#include "store/list_exchange.h"
#include "store/working_folder.h"

using namespace ledgerly;

namespace {

constexpr std::int32_t kMostEntries = 30;

bool report(const FileStatus& st) {
    if (!st.ok()) {
        std::fprintf(stderr, "%s\n", st.message.c_str());
    }
    return st.ok();
}

void said(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

bool openOrCreate(CListDoc& doc, const std::string& path, std::uint16_t& counter) {
    return report(::access(path.c_str(), F_OK) == 0 ? doc.openDocumentFiles(path, counter)
                                                    : doc.newDocumentFiles(counter, 300));
}

std::string roundName(long round) {
    return "G" + std::to_string(::getpid()) + "-" + std::to_string(round);
}

PhoneEntry named(const std::string& name, CListDoc& doc) {
    PhoneEntry e;
    e.lastName = name;
    e.notes = std::string(1500, 'n');
    e.recId = doc.takeNextRecordId();
    return e;
}

// Renames every entry of a kind's table and adds one while there are fewer than kMostEntries.
template <class Table, class Entry, class Name>
bool renameAll(Table& table, const Name& nameOf, const std::string& name,
               const std::function<bool(const std::string&)>& add) {
    const std::int32_t count = table.count();
    for (std::int32_t r = 1; r <= count; ++r) {
        Entry e;
        if (!report(table.read(e, r))) {
            return false;
        }
        nameOf(e) = name;
        if (!report(table.update(e, r))) {
            return false;
        }
    }
    return count >= kMostEntries || add(name);
}

int savePhones(const std::string& path) {
    std::uint16_t counter = 0;
    CPhoneDoc doc;
    if (!openOrCreate(doc, path, counter)) {
        return 1;
    }
    PhoneTable table(doc, path);
    said("ready");
    for (long round = 1;; ++round) {
        const bool ok = renameAll<PhoneTable, PhoneEntry>(
            table, [](PhoneEntry& e) -> std::string& { return e.lastName; }, roundName(round),
            [&](const std::string& name) {
                PhoneEntry e = named(name, doc);
                return report(table.append(e));
            });
        if (!ok || !report(doc.saveDocumentFiles(path))) {
            return 1;
        }
        said("saved");
    }
}

int saveReminders(const std::string& path) {
    std::uint16_t counter = 0;
    CReminderDoc doc;
    if (!openOrCreate(doc, path, counter)) {
        return 1;
    }
    ReminderTable table(doc, path);
    said("ready");
    std::string tableRound = "0";
    for (long round = 1;; ++round) {
        if (round % 3 != 0) {
            tableRound = roundName(round);
            const bool ok = renameAll<ReminderTable, ReminderRecord>(
                table, [](ReminderRecord& r) -> std::string& { return r.text; }, tableRound,
                [&](const std::string& name) {
                    ReminderRecord r;
                    r.text = name;
                    r.start = makeDateTime(*makeDate(2031, 5, 1 + doc.nextRecordId() % 28), 9, 0);
                    r.alarm = makeDateTime(r.start.date, 8, 45);
                    r.recId = doc.takeNextRecordId();
                    doc.header().alarmList.push_back(r.recId);
                    return report(table.append(r));
                });
            if (!ok) {
                return 1;
            }
        }
        doc.header().toDoItems = {ToDoItem{static_cast<std::int32_t>(round),
                                           "T" + std::to_string(round) + "|" + tableRound}};
        if (!report(doc.saveDocumentFiles(path))) {
            return 1;
        }
        said("saved");
    }
}

int saveGlossary(const std::string& path) {
    std::uint16_t counter = 0;
    CGlossaryDoc doc;
    if (!openOrCreate(doc, path, counter)) {
        return 1;
    }
    GlossaryTable table(doc, path);
    said("ready");
    std::string tableRound = "0";
    for (long round = 1;; ++round) {
        if (round % 3 != 0) {
            tableRound = roundName(round);
            const bool ok = renameAll<GlossaryTable, GlossaryEntry>(
                table, [](GlossaryEntry& e) -> std::string& { return e.title; }, tableRound,
                [&](const std::string& name) {
                    GlossaryEntry e;
                    e.title = name;
                    e.glossary = std::string(2000, 'g');
                    e.recId = doc.takeNextRecordId();
                    return report(table.append(e));
                });
            if (!ok) {
                return 1;
            }
        }
        // A preference (the list order) and a print setting change in every round.
        doc.setOptionString(std::to_string(round % 4) + "100000000");
        doc.header().secondFont.faceName =
            QString::fromStdString("T" + std::to_string(round) + "|" + tableRound);
        if (!report(doc.saveDocumentFiles(path))) {
            return 1;
        }
        said("saved");
    }
}

int importDirectories(const std::string& path) {
    FileSystem& fs = FileSystem::posix();
    std::string folder;
    if (!report(WorkingFolder::current().path(&folder))) {
        return 1;
    }
    said("ready");
    std::uint16_t counter = 0;
    for (long round = 1;; ++round) {
        WorkingCopyName temp = nameWorkingCopy(fs, kPhoneKind, counter, folder);
        if (!report(temp.status)) {
            return 1;
        }
        PhoneTable table(temp.pair.table);
        const std::int32_t entries = 20 + static_cast<std::int32_t>(round % 40);
        FileStatus st = table.appendEach([&, id = 0](PhoneEntry& e) mutable {
            if (id == entries) {
                return false;
            }
            e = PhoneEntry{};
            e.lastName = "I" + std::to_string(round);
            e.notes = std::string(1500, 'n');
            e.recId = ++id;
            return true;
        });
        if (!report(st) || !report(saveImportedDirectory(
                               fs, path, importedPhoneHeader("1.0", entries + 1, 0), temp.pair))) {
            return 1;
        }
        removeWorkingCopy(fs, temp.pair, temp.tempName);
        said("saved");
    }
}

int exportFiles(const std::string& path) {
    said("ready");
    for (long round = 1;; ++round) {
        const std::string bytes(200000, static_cast<char>('a' + round % 26));
        if (!report(writeExportFile(FileSystem::posix(), path, bytes))) {
            return 1;
        }
        said("saved");
    }
}

int hold(const std::string& path) {
    std::uint16_t counter = 0;
    CPhoneDoc doc;
    if (!openOrCreate(doc, path, counter)) {
        return 1;
    }
    PhoneTable table(doc, path);
    PhoneEntry e = named("Unsaved", doc);
    if (!report(table.append(e))) {
        return 1;
    }
    said("ready");
    for (;;) {
        ::pause();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    if (mode == "save") {
        return savePhones(path);
    }
    if (mode == "reminders") {
        return saveReminders(path);
    }
    if (mode == "glossary") {
        return saveGlossary(path);
    }
    if (mode == "import") {
        return importDirectories(path);
    }
    if (mode == "export") {
        return exportFiles(path);
    }
    if (mode == "hold") {
        return hold(path);
    }
    return 2;
}
