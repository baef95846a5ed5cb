/*
 * Reads LEDGERLY_CLOCK as fourteen digits YYYYmmddHHMMSS. When they name a valid date and time, it
 * installs a seconds clock through setSecondsClock that starts at that moment and advances by the
 * steady clock's elapsed seconds. Any other value leaves the clock alone and returns false.
 */
#include "platform/environment_clock.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/calendar_dates.h"

namespace ledgerly {

bool useClockFromEnvironment() {
    const char* value = std::getenv("LEDGERLY_CLOCK");
    if (value == nullptr) {
        return false;
    }
    const std::string text(value);
    // Exactly 14 digits; signs, spaces and other lengths are refused before any parsing.
    if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    auto number = [&text](std::size_t pos, std::size_t len) {
        return std::atoi(text.substr(pos, len).c_str());
    };
    const auto date = makeDate(number(0, 4), number(4, 2), number(6, 2));
    const int hour = number(8, 2);
    const int minute = number(10, 2);
    const int second = number(12, 2);
    // An empty date result rejects the digits as a date; the time parts are range-checked here.
    if (!date || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    // Seconds since midnight: HHMMSS 123045 gives (12*60+30)*60+45 = 45045.
    const long long startSeconds = (hour * 60LL + minute) * 60 + second;
    // The steady clock cannot jump with changes to the system clock, so the set clock only runs
    // forward.
    const auto began = std::chrono::steady_clock::now();
    setSecondsClock([start = *date, startSeconds, began] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - began)
                                 .count();
        const long long seconds = startSeconds + elapsed;
        const long long perDay = kMinutesPerDay * 60LL;
        // Whole days (seconds / perDay) are added to the start date; the rest splits into the
        // minute of the day and its second.
        const long long inDay = seconds % perDay;
        return ClockReading{DateTime{addDays(start, static_cast<int>(seconds / perDay)),
                                     static_cast<int>(inDay / 60)},
                            static_cast<int>(inDay % 60)};
    });
    return true;
}

}  // namespace ledgerly
