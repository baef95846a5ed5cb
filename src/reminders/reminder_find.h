#pragma once
// Finding reminders by text over the whole table, without a window: the query, and the result
// lines (the year form of the reminders list with the four-digit year), ordered by their text as
// the result list shows them. The result list fills as the reminders list does, through the shared
// list fill, so a list that runs out of room stops the search.
#include <string>
#include <string_view>
#include <vector>

#include "reminders/reminder_table.h"
#include "store/list_fill.h"

namespace ledgerly {

// The search text as a literal (whatever quotes it holds, it stays text), then
// " $ UPPER(REMINDER)". The text is upper-cased by the engine's rule first.
std::string reminderFindQuery(std::string_view text);

// Offers the reminders whose text contains text in any case to fill, in date order, until the
// fill stops (it then reports overflowed()); an empty text finds every reminder. found: the
// items the fill took, ordered by their text. Records with RECID 0 are left out.
FileStatus findReminders(ReminderTable& table, std::string_view text, const std::string& options,
                         ListFill& fill, std::vector<ListItem>& found);

}  // namespace ledgerly
