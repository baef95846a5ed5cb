/*
 * Formats alarm messages and picks which pending alarms ring in a given minute. AlarmSchedule
 * caches each listed reminder's alarm time in known_ and keeps the last list seen and the last
 * minute answered. due refreshes the cache when the list changes, and forget or forgetAll clear
 * entries so that the next call to due asks again.
 */
#include "reminders/reminder_alarms.h"

#include <cstdio>
#include <unordered_set>

#include "reminders/reminder_entry_rules.h"

namespace ledgerly {

std::string alarmMessage(const DateTime& start, const std::string& text) {
    const Hour12 h = toHour12(start.hour());
    char time[32];
    std::snprintf(time, sizeof time, "%2d:%2d %s\n\n", h.hour, start.minute(), h.pm ? "PM" : "AM");
    return formatDateTime("Reminder: %A, %B %d, %Y @ ", start) + time + text;
}

std::vector<std::int32_t> AlarmSchedule::due(const DateTime& now,
                                             const std::vector<std::int32_t>& alarmList,
                                             const AlarmOf& alarmOf, const AllAlarms& allAlarms) {
    const bool listChanged = alarmList != list_;
    if (!listChanged && checked_ == now) {
        return {};
    }
    if (listChanged) {
        list_ = alarmList;
        std::size_t unknown = 0;
        for (std::int32_t id : list_) {
            unknown += known_.count(id) == 0 ? 1 : 0;
        }
        // With 16 or more unknown identifiers, one full read replaces the per-identifier calls.
        // Identifiers absent from it are stored as having no alarm, so they are not asked again
        // later. With fewer unknown, they are asked one by one below.
        if (allAlarms && unknown >= kReadAllFrom) {
            const std::unordered_map<std::int32_t, DateTime> all = allAlarms();
            for (std::int32_t id : list_) {
                const auto it = all.find(id);
                known_[id] = it == all.end() ? std::nullopt : std::optional<DateTime>(it->second);
            }
        }
    }
    checked_ = now;
    std::vector<std::int32_t> ids;
    std::unordered_set<std::int32_t> given;
    for (std::int32_t id : list_) {
        auto it = known_.find(id);
        if (it == known_.end()) {
            // The answer is cached even when it is no alarm, so each reminder is asked at most
            // once until forgotten.
            it = known_.emplace(id, alarmOf ? alarmOf(id) : std::nullopt).first;
        }
        // A reminder listed twice still rings once.
        if (it->second == now && given.insert(id).second) {
            ids.push_back(id);
        }
    }
    return ids;
}

void AlarmSchedule::forget(std::int32_t id) {
    known_.erase(id);
    list_.clear();  // asks again on the next pass, even in the same minute
    checked_.reset();
}

void AlarmSchedule::forgetAll() {
    known_.clear();
    list_.clear();
    checked_.reset();
}

}  // namespace ledgerly
