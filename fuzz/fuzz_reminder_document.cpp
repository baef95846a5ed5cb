// Any bytes as a reminder document file (.REM): open it (the header read item by item, the
// missing table pair skipped), and when it opens, save it again and open the copy. The same
// bytes are read as stored reminder dates and listed.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_list_line.h"
#include "reminders/reminder_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::uint16_t counter = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ledgerly::parseADate(text);
    (void)ledgerly::reminderListLine(text, text, ledgerly::ShowBy::Week, "0711000000");
    const std::string& dir = ledgerly::fuzz::workDir();
    ledgerly::fuzz::writeFile(dir + "/F.REM", data, size);
    ledgerly::CReminderDoc doc;
    if (!doc.openDocumentFiles(dir + "/F.REM", counter).ok()) {
        return 0;
    }
    if (doc.saveDocumentFiles(dir + "/G.REM").ok()) {
        ledgerly::CReminderDoc again;
        (void)again.openDocumentFiles(dir + "/G.REM", counter);
    }
    return 0;
}
