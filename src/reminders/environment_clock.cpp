/*
 * Lets the LEDGERLY_CLOCK environment variable set the moment the local clock starts from. A
 * 14-digit value is read as a 12-character stamp plus two digits of seconds. The installed clock
 * then moves on from that moment by the steady time elapsed since this call.
 */
#include "reminders/environment_clock.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "reminders/reminder_time.h"

namespace ledgerly {

bool useClockFromEnvironment() {
    const char* value = std::getenv("LEDGERLY_CLOCK");
    if (value == nullptr) {
        return false;
    }
    const std::string text(value);
    const auto start = text.size() == 14 ? parseStamp(text.substr(0, 12)) : std::nullopt;
    // Only a 14-character value is parsed, and any non-digit, including in the seconds, rejects
    // it.
    if (!start || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int startSeconds = std::atoi(text.substr(12, 2).c_str());
    const auto began = std::chrono::steady_clock::now();
    setLocalClock([start = *start, startSeconds, began] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - began)
                                 .count();
        const long long seconds =
            static_cast<long long>(start.minutes) * 60 + startSeconds + elapsed;
        // A day is kMinutesPerDay * 60 seconds; e.g. 23:59 with 30 seconds and 40 elapsed gives
        // 86410 seconds, one day carried and minute 0.
        const long long days = seconds / (kMinutesPerDay * 60);
        return DateTime{addDays(start.date, static_cast<int>(days)),
                        static_cast<int>((seconds % (kMinutesPerDay * 60)) / 60)};
    });
    return true;
}

}  // namespace ledgerly
