#pragma once
// Finding reminders by text over the whole table, without a window: the query, and the result
// lines in the year form of the reminders list, ordered by their text as the result list shows
// them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reminders/reminder_table.h"

namespace ledgerly {

// The search text as a literal (whatever quotes it holds, it stays text), then
// " $ UPPER(REMINDER)". The text is upper-cased by the engine's rule first.
std::string reminderFindQuery(std::string_view text);

struct FoundReminder {
    std::string line;
    std::int32_t recId = 0;

    bool operator==(const FoundReminder&) const = default;
};

// The reminders whose text contains text in any case; an empty text finds every reminder.
// Records with RECID 0 are left out.
FileStatus findReminders(ReminderTable& table, std::string_view text, const std::string& options,
                         std::vector<FoundReminder>& found);

}  // namespace ledgerly
