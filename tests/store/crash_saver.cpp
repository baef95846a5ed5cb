// A program that saves a telephone directory again and again, for tests that kill it at any
// moment. Its working folder lies under $XDG_RUNTIME_DIR like the program's.
//
//   crash_saver save DOC   rounds for ever: every entry (up to 30, one more each round) gets
//                          the round's name "G<round>", then the document is saved and
//                          "saved" printed
//   crash_saver hold DOC   adds the entry "Unsaved" to the open document, prints "ready" and
//                          waits to be killed
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "phones/phone_doc.h"
#include "phones/phone_table.h"

using namespace ledgerly;

namespace {

bool openOrCreate(CPhoneDoc& doc, const std::string& path, std::uint16_t& counter) {
    FileStatus st = ::access(path.c_str(), F_OK) == 0 ? doc.openDocumentFiles(path, counter)
                                                      : doc.newDocumentFiles(counter, 300);
    if (!st.ok()) {
        std::fprintf(stderr, "%s\n", st.message.c_str());
    }
    return st.ok();
}

PhoneEntry named(const std::string& name, CPhoneDoc& doc) {
    PhoneEntry e;
    e.lastName = name;
    e.notes = std::string(1500, 'n');
    e.recId = doc.takeNextRecordId();
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    std::uint16_t counter = 0;
    CPhoneDoc doc;
    if (!openOrCreate(doc, path, counter)) {
        return 1;
    }
    PhoneTable table(doc.workingTablePath());
    if (mode == "hold") {
        PhoneEntry e = named("Unsaved", doc);
        if (!table.append(e).ok()) {
            return 1;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            ::pause();
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (long round = 1;; ++round) {
        const std::string name = "G" + std::to_string(::getpid()) + "-" + std::to_string(round);
        const std::int32_t count = table.count();
        for (std::int32_t r = 1; r <= count; ++r) {
            PhoneEntry e;
            if (!table.read(e, r).ok()) {
                return 1;
            }
            e.lastName = name;
            if (!table.update(e, r).ok()) {
                return 1;
            }
        }
        if (count < 30) {
            PhoneEntry e = named(name, doc);
            if (!table.append(e).ok()) {
                return 1;
            }
        }
        FileStatus st = doc.saveDocumentFiles(path);
        if (!st.ok()) {
            std::fprintf(stderr, "%s\n", st.message.c_str());
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
