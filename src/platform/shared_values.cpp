#include "platform/shared_values.h"

#include <algorithm>

namespace ledgerly {

SharedValues& shared() {
    static SharedValues values;
    return values;
}

void SharedValues::addReminderView(AlarmWatcher* view) {
    if (view != nullptr &&
        std::find(reminderViews.begin(), reminderViews.end(), view) == reminderViews.end()) {
        reminderViews.push_back(view);
    }
}

void SharedValues::removeReminderView(AlarmWatcher* view) {
    std::erase(reminderViews, view);
}

void SharedValues::checkAllAlarms() {
    // A check may close a view (it leaves the list); a view that left is not called.
    std::vector<AlarmWatcher*> snapshot = reminderViews;
    for (AlarmWatcher* view : snapshot) {
        if (std::find(reminderViews.begin(), reminderViews.end(), view) != reminderViews.end()) {
            view->checkAlarms();
        }
    }
}

void SharedValues::reset() {
    *this = SharedValues{};
}

}  // namespace ledgerly
