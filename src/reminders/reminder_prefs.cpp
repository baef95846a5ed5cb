/*
 * Converts between the reminder preferences and their two stored forms: the start hour and the
 * show-times flag packed into fixed positions of the option string, and the six colours placed in
 * the first six custom colour slots of the colour dialog, always in the order kCustomOrder gives.
 */
#include "reminders/reminder_prefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ledgerly {

namespace {

// Custom colour i + 1 holds this colour of the document.
constexpr std::array<int, 6> kCustomOrder = {
    ReminderColors::Weekend,     ReminderColors::Weekday,    ReminderColors::Today,
    ReminderColors::HasReminder, ReminderColors::ToDoNormal, ReminderColors::ToDoChecked};

}  // namespace

int startHourOf(const std::string& options) {
    // atoi reads at most the first two characters: "12" gives 12 and "x5" gives 0; an out-of-range
    // value such as "-1" or "30" also falls back to 0.
    const int hour = std::atoi(options.substr(0, 2).c_str());
    return hour >= 0 && hour < 24 ? hour : 0;
}

bool showsTimes(const std::string& options) {
    return options.size() > 3 && options[3] == '1';
}

std::string optionsWithPreferences(std::string options, int startHour, bool showTimes) {
    // Padding to ten characters makes positions 0, 1 and 3 safe to write; a longer string keeps
    // all of its tail.
    if (options.size() < 10) {
        options.resize(10, '0');
    }
    char hour[8];
    // The hour is clamped to 0 to 23 and written right-aligned in two places: 9 becomes " 9" and
    // 14 becomes "14".
    std::snprintf(hour, sizeof hour, "%2d", std::clamp(startHour, 0, 23));
    options[0] = hour[0];
    options[1] = hour[1];
    options[3] = showTimes ? '1' : '0';
    return options;
}

ColorRef plainColor(ColorRef color) {
    // Keeps the low 24 bits (red, green, blue) and clears the top byte.
    return color & 0x00FFFFFFu;
}

CustomColors customColorsFor(const ReminderColors& colors) {
    CustomColors custom;
    // Slots 7 to 16 are set to white first; only the first six are then overwritten.
    custom.fill(rgb(255, 255, 255));
    for (std::size_t i = 0; i < kCustomOrder.size(); ++i) {
        custom[i] = plainColor(colors.value[static_cast<std::size_t>(kCustomOrder[i])]);
    }
    return custom;
}

ReminderColors colorsFromCustom(const CustomColors& custom) {
    ReminderColors colors;
    // Custom slots 7 to 16 are ignored, and each colour taken back is masked the same way it was
    // when handed over.
    for (std::size_t i = 0; i < kCustomOrder.size(); ++i) {
        colors.value[static_cast<std::size_t>(kCustomOrder[i])] = plainColor(custom[i]);
    }
    return colors;
}

}  // namespace ledgerly
