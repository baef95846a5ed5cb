#pragma once
// The open reminder windows as the idle pass sees them: something whose alarms are checked on
// every pass, in the order they registered.
#include <cstddef>
#include <vector>

namespace ledgerly {

class AlarmWatcher {
public:
    virtual ~AlarmWatcher() = default;
    virtual void checkAlarms() = 0;
};

class AlarmWatchers {
public:
    // A watcher already registered is not added twice.
    void add(AlarmWatcher* watcher);
    void remove(AlarmWatcher* watcher);
    // Calls every registered watcher's check; a watcher removed while this runs is not called.
    void checkAll();
    std::size_t size() const { return watchers_.size(); }

private:
    std::vector<AlarmWatcher*> watchers_;
};

// The program's one list.
AlarmWatchers& alarmWatchers();

}  // namespace ledgerly
