#pragma once
// Program-wide values shared by the application and the document kinds. No widgets; one copy
// each for the life of the program, on the only thread.
#include <QString>
#include <cstdint>
#include <vector>

namespace ledgerly {

// A reminder view as the idle handler sees it: something whose alarms are checked on every pass.
class AlarmWatcher {
public:
    virtual ~AlarmWatcher() = default;
    virtual void checkAlarms() = 0;
};

struct SharedValues {
    // Records in the table of the list view last shown, and entries in its list; -1: unknown.
    std::int32_t fileCount = -1;
    std::int32_t visibleCount = -1;
    // Last unique number used to name a working copy; raised by 1 before each use.
    std::uint16_t workingCopyCounter = 0;
    // Set when a list could not take every entry (list conventions of the list kinds).
    bool listOverflow = false;
    // Open reminder views in the order they registered; the idle handler walks it.
    std::vector<AlarmWatcher*> reminderViews;
    // Written at the head of every list document file.
    QString version = QStringLiteral("1.0");

    void addReminderView(AlarmWatcher* view);
    void removeReminderView(AlarmWatcher* view);
    // Calls every registered view's alarm check; views may leave the list while it runs.
    void checkAllAlarms();
    // Back to the values at start (tests).
    void reset();
};

SharedValues& shared();

}  // namespace ledgerly
