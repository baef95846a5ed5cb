#include "reminders/reminder_entry_rules.h"

#include <algorithm>

#include "platform/field_checks.h"

namespace ledgerly {

int minuteStepOf(int minute) {
    return std::clamp((minute + 2) / 5, 0, kMinuteSteps - 1);
}

int followingMinuteStep(int fromStep) {
    return std::min(fromStep + 1, kMinuteSteps - 1);
}

int dayWithinMonth(int year, int month, int day) {
    return std::clamp(day, 1, daysInMonth(year, std::clamp(month, 1, 12)));
}

DateTime entryStart(const ReminderEntryFields& f) {
    const auto date = makeDate(f.year, f.month, dayWithinMonth(f.year, f.month, f.day));
    return makeDateTime(date.value_or(CalendarDate{}), fromHour12(f.fromHour),
                        f.fromMinuteStep * 5);
}

DateTime alarmBefore(const DateTime& start, int lead) {
    int minutes = start.minutes - lead;
    CalendarDate date = start.date;
    while (minutes < 0) {
        minutes += kMinutesPerDay;
        date = addDays(date, -1);
    }
    return DateTime{date, minutes};
}

QString checkReminderEntry(const ReminderEntryFields& f, const DateTime& now,
                           ReminderEntryTimes& times) {
    std::int16_t lead = 0;
    if (QString message = readIntegerField(f.lead, lead, 0, 59); !message.isEmpty()) {
        return message;
    }
    if (f.text.isEmpty()) {
        return QStringLiteral("Please, type a reminder.");
    }
    const DateTime start = entryStart(f);
    const int endMinutes = fromHour12(f.toHour) * 60 + f.toMinuteStep * 5;
    if (endMinutes <= start.minutes) {
        return QStringLiteral("The ending time must be greater than the beginning time.");
    }
    std::optional<DateTime> alarm;
    if (f.alarm) {
        alarm = alarmBefore(start, lead);
        // Alarms fall on whole minutes, so one in the current minute has already passed.
        if (*alarm <= now) {
            return QStringLiteral("This alarm will never go off. Try again please.");
        }
    }
    times.start = start;
    times.endMinutes = endMinutes;
    times.alarm = alarm;
    return {};
}

}  // namespace ledgerly
