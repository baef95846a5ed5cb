#pragma once
// One reminder in memory, as the dialogs fill it and the table stores it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "reminders/reminder_time.h"

namespace ledgerly {

// The categories in the order the dialogs offer them; CATEGORY stores the position.
inline constexpr std::array<const char*, 8> kReminderCategories = {
    " NONE", "ANNIVERSARY", "BIRTHDAY", "BUSINESS", "HOLIDAY", "MEETING", "PERSONAL", "VACATION"};

struct ReminderRecord {
    static constexpr std::size_t kMaxText = 400;  // bytes of REMINDER

    std::string text;
    DateTime start;      // date and start time
    int endMinutes = 0;  // end time on the start's date
    std::optional<DateTime> alarm;
    std::int32_t recId = 0;
    std::int16_t category = 0;
    // False when the stored RDATE could not be read; start then holds no real date and the
    // reminder belongs to no day.
    bool dateReadable = true;

    bool operator==(const ReminderRecord&) const = default;
};

}  // namespace ledgerly
