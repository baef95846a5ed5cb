#include "reminders/reminder_find.h"

#include <algorithm>

#include "reminders/reminder_list_line.h"
#include "store/query_text.h"

namespace ledgerly {

std::string reminderFindQuery(std::string_view text) {
    return queryTextLiteral(queryUpper(text)) + " $ UPPER(REMINDER)";
}

FileStatus findReminders(ReminderTable& table, std::string_view text, const std::string& options,
                         std::vector<FoundReminder>& found) {
    found.clear();
    const FileStatus status = table.enumerate(reminderFindQuery(text), [&](const ListRecord& row) {
        const std::string marked =
            markedReminderText(row.text(ReminderTable::REMINDER), row.text(ReminderTable::ADATE));
        found.push_back(FoundReminder{
            reminderListLine(marked, row.text(ReminderTable::RDATE), ShowBy::Year, options),
            row.recId()});
        return true;
    });
    std::stable_sort(
        found.begin(), found.end(),
        [](const FoundReminder& a, const FoundReminder& b) { return a.line < b.line; });
    return status;
}

}  // namespace ledgerly
