#pragma once
// The rules of the Add Reminder dialog without a window: how its lists start from a reminder's
// times, how they follow each other while the user chooses, and the checks on "&Add" with the
// times they give.
#include <QString>
#include <optional>

#include "reminders/reminder_time.h"

namespace ledgerly {

// The minute lists hold "00", "05" ... "55". A minute goes to the nearest step (3 and 4 round
// up), at most "55".
inline constexpr int kMinuteSteps = 12;
int minuteStepOf(int minute);
// The To minute that follows a From minute: one step later, "55" stays "55".
int followingMinuteStep(int fromStep);

// The day kept when the month or year changes: the last day of the month when it is beyond it.
int dayWithinMonth(int year, int month, int day);

// What the dialog's controls hold when "&Add" is pressed.
struct ReminderEntryFields {
    QString text;
    int year = 2000;
    int month = 1;
    int day = 1;
    Hour12 fromHour;
    int fromMinuteStep = 0;
    Hour12 toHour;
    int toMinuteStep = 0;
    bool alarm = false;
    QString lead;  // the lead time box, minutes before the start
};

// The reminder's times once the fields pass.
struct ReminderEntryTimes {
    DateTime start;
    int endMinutes = 0;
    std::optional<DateTime> alarm;
};

// The fields the dialog shows when it opens on a reminder (its text aside): the date, the From
// time, the To time and the alarm. Adding offers a To minute one step after the From minute and
// a lead of 0; editing shows the end's own minute and the minutes from the alarm to the start.
ReminderEntryFields shownEntryFields(const DateTime& start, int endMinutes,
                                     const std::optional<DateTime>& alarm, bool edit);

// The reminder an Edit opened on and the fields it showed then. A part of the dialog left as
// shown gives back exactly what was read: a From or To time off the five-minute steps, an alarm
// at any distance from the start. An alarm kept as it was is not checked again.
struct ReminderEntryOrigin {
    ReminderEntryFields shown;
    DateTime start;
    int endMinutes = 0;
    std::optional<DateTime> alarm;
};

// The start the fields show (date and From time), as "&Repeat..." takes it.
DateTime entryStart(const ReminderEntryFields& fields);

// The checks on "&Add", in order: the lead time 0 to 59, a text, an end later than the start,
// an alarm later than now. Returns the first message, or an empty text with times filled.
QString checkReminderEntry(const ReminderEntryFields& fields, const DateTime& now,
                           ReminderEntryTimes& times, const ReminderEntryOrigin* origin = nullptr);

// The alarm a lead of `lead` minutes gives for a start, across midnight (either way) when it
// must.
DateTime alarmBefore(const DateTime& start, int lead);

}  // namespace ledgerly
