/*
 * Checks that AlarmWatchers::checkAll skips a watcher that an earlier watcher's callback removes
 * during the same pass.
 */
#include "store/alarm_watchers.h"

#include <gtest/gtest.h>

namespace ledgerly {
namespace {

TEST(AlarmWatchers, WatcherLeavingDuringCheckIsNotCalled) {
    struct Watcher : AlarmWatcher {
        int calls = 0;
        AlarmWatchers* list = nullptr;
        AlarmWatcher* other = nullptr;
        void checkAlarms() override {
            ++calls;
            if (other != nullptr) {
                list->remove(other);
            }
        }
    } a, b;
    AlarmWatchers watchers;
    a.list = &watchers;
    a.other = &b;
    watchers.add(&a);
    watchers.add(&b);
    // The test expects this second add of a to leave one entry, so a is called once and, after b
    // leaves, one watcher remains.
    watchers.add(&a);
    watchers.checkAll();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(watchers.size(), 1u);
}

}  // namespace
}  // namespace ledgerly
