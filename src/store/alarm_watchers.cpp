/*
 * Holds the program's one list of alarm watchers as raw pointers; the list does not own them.
 */
#include "store/alarm_watchers.h"

#include <algorithm>

namespace ledgerly {

AlarmWatchers& alarmWatchers() {
    static AlarmWatchers watchers;
    return watchers;
}

void AlarmWatchers::add(AlarmWatcher* watcher) {
    if (watcher != nullptr &&
        std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end()) {
        watchers_.push_back(watcher);
    }
}

void AlarmWatchers::remove(AlarmWatcher* watcher) {
    std::erase(watchers_, watcher);
}

void AlarmWatchers::checkAll() {
    // The pass walks a copy, so a check may add or remove watchers. Each watcher is looked up in
    // the live list before its call, and one added during the pass waits for the next pass.
    const std::vector<AlarmWatcher*> snapshot = watchers_;
    for (AlarmWatcher* watcher : snapshot) {
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end()) {
            watcher->checkAlarms();
        }
    }
}

}  // namespace ledgerly
