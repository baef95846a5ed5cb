#pragma once
// What an import of contacts or rows tells the user at its end: how many entries it added, how
// many it skipped and why, and what it changed on the way in.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly {

struct ImportSummary {
    struct Skip {
        std::string reason;  // "no END:VCARD"
        long count = 0;
        std::size_t firstLine = 0;  // 1 up; 0 when unknown
    };

    long imported = 0;
    std::vector<Skip> skips;  // in the order first met
    long cut = 0;             // values cut to the field widths
    long keptInNotes = 0;     // values with no field of their own (or cut), put in the notes

    // Counts count items skipped for reason, the first of them at line.
    void skip(const std::string& reason, std::size_t line, long count = 1);
    long skipped() const;
};

// "N <noun> imported, M skipped", then a line per reason and the changes made, for a message.
std::string importSummaryText(const ImportSummary& summary, std::string_view noun);

}  // namespace ledgerly
