/*
 * Builds the containment query for a search text and collects the matching reminders into a list
 * fill. The lines are then re-sorted by their text.
 */
#include "reminders/reminder_find.h"

#include <algorithm>

#include "reminders/reminder_list_line.h"
#include "store/query_text.h"

namespace ledgerly {

std::string reminderFindQuery(std::string_view text) {
    return queryTextLiteral(queryUpper(text)) + " $ UPPER(REMINDER)";
}

FileStatus findReminders(ReminderTable& table, std::string_view text, const std::string& options,
                         ListFill& fill, std::vector<ListItem>& found) {
    // The callback returns what fill.add returns, so a fill that refuses an item ends the
    // enumeration.
    const FileStatus status = table.enumerate(reminderFindQuery(text), [&](const ListRecord& row) {
        const std::string marked =
            markedReminderText(row.text(ReminderTable::REMINDER), row.text(ReminderTable::ADATE));
        return fill.add(reminderFindLine(marked, row.text(ReminderTable::RDATE), options),
                        row.recId());
    });
    found = fill.takeItems();
    // stable_sort keeps reminders with equal lines in the date order they were enumerated in.
    std::stable_sort(found.begin(), found.end(),
                     [](const ListItem& a, const ListItem& b) { return a.text < b.text; });
    return status;
}

}  // namespace ledgerly
