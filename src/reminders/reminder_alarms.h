#pragma once
// Pending alarms without a window: the message an alarm shows, and the choice of the alarms due
// in the current minute. The document's alarm list says which reminders are pending; their alarm
// times are kept here in memory, so an idle pass costs a comparison of the list and the minute,
// not a table read per entry.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "reminders/reminder_time.h"

namespace ledgerly {

// "Reminder: %A, %B %d, %Y @ " of the start, then the start time as "%2d:%2d %s" on the 12-hour
// clock (blank-padded: " 9: 5 AM"), two line breaks and the reminder text.
std::string alarmMessage(const DateTime& start, const std::string& text);

class AlarmSchedule {
public:
    // The alarm of the reminder with an identifier: none when it has none or is not found.
    using AlarmOf = std::function<std::optional<DateTime>(std::int32_t id)>;
    // The alarms of every reminder that has one, read in one pass over the table; used instead
    // of AlarmOf when many identifiers are not yet known (a document just opened).
    using AllAlarms = std::function<std::unordered_map<std::int32_t, DateTime>()>;
    static constexpr std::size_t kReadAllFrom = 16;

    // The entries of alarmList due in the minute now, in list order, each reminder once however
    // often the list names it. An alarm is due only in its own minute. Each minute is answered
    // once: a second call in the same minute with the same list gives nothing, whatever the
    // clock did in between. Times of identifiers not yet known are asked of alarmOf.
    std::vector<std::int32_t> due(const DateTime& now, const std::vector<std::int32_t>& alarmList,
                                  const AlarmOf& alarmOf, const AllAlarms& allAlarms = {});

    // The reminder's alarm may have changed (edited, deleted, gone off): asked again when next
    // needed.
    void forget(std::int32_t id);
    void forgetAll();

private:
    std::unordered_map<std::int32_t, std::optional<DateTime>> known_;
    std::vector<std::int32_t> list_;
    std::optional<DateTime> checked_;
};

}  // namespace ledgerly
