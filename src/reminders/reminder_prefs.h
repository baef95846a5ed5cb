#pragma once
// The reminder preferences without a window: the start hour and show-time choice as the option
// string keeps them, and the six colours as the colour dialog's custom colours hand them over.
#include <array>
#include <string>

#include "reminders/reminder_doc.h"

namespace ledgerly {

// The start hour of the day layout: the integer value of the option string's first two
// characters (" 9" and "09" are 9), 0 to 23; a damaged value starts the day at 0.
int startHourOf(const std::string& options);
// Whether the reminders list shows times (position 4 is '1').
bool showsTimes(const std::string& options);
// The option string with the start hour written "%2d" into positions 1-2 and '1' or '0' into
// position 4; the other positions are kept (a short string is padded with '0').
std::string optionsWithPreferences(std::string options, int startHour, bool showTimes);

// A colour as the program draws it: a value with bits above the 24 of red, green and blue set
// (from a damaged file) keeps only its red, green and blue.
ColorRef plainColor(ColorRef color);

// The colour dialog's sixteen custom colours: 1-6 weekend, weekday, today, has-reminder, to-do
// normal, to-do checked (in this order), 7-16 white.
using CustomColors = std::array<ColorRef, 16>;
CustomColors customColorsFor(const ReminderColors& colors);
// The six colours taken back from custom colours 1-6 in the same order.
ReminderColors colorsFromCustom(const CustomColors& custom);

}  // namespace ledgerly
