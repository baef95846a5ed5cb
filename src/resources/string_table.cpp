// The string table: document strings, the About box texts, the status-bar indicators, and the
// prompt of every command (text before "\n"; the toolbar tip after it) from the command table.
#include "resources/command_table.h"
#include "resources/resources.h"

namespace ledgerly {

std::map<int, QString> buildStringTable() {
    std::map<int, QString> strings = {
        {res::AppTitle, "Ledgerly"},
        {res::TextKindId,
         "\nText: Untitled\nTEXT Document\nText Files (*.txt)\n.txt\nTextFileType\nTEXT File Type"},
        {res::TelephonesKindId,
         "\nTelephones: Untitled\nTelephones\nTelephone Files (*.phn)\n.phn\nTelephoneFileType\n"
         "Telephone File Type"},
        {res::GlossariesKindId,
         "\nGlossaries: Untitled\nGlossaries\nGlossary  Files (*.gls)\n.gls\nGlossaryFileType\n"
         "Glossary File Type"},
        {res::RemindersKindId,
         "\nReminders: Untitled\nReminders\nReminder Files (*.rem)\n.rem\nReminderFileType\n"
         "Reminder File Type"},
        {res::StrDiskUnavailable, "Unavailable"},
        {res::StrDiskFree, "%lu KB Free"},
        {res::StrNoCoprocessor, "Not present"},
        {res::StrCoprocessor, "Present"},
        {res::StrMemoryFree, "%lu KB Free"},
        {res::StrVersion, "1.0"},
        {res::StrResources, "USER = %d%% free GDI = %d%% free"},
        {res::StrIndicatorCaps, "CAP"},
        {res::StrIndicatorNum, "NUM"},
    };
    for (const CommandSpec& c : commandTable()) {
        if (c.prompt != nullptr) {
            strings.emplace(c.id, QString::fromUtf8(c.prompt));
        }
    }
    return strings;
}

}  // namespace ledgerly
