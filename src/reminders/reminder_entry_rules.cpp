#include "reminders/reminder_entry_rules.h"

#include <algorithm>
#include <chrono>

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
    const int minutes = start.minutes - lead;
    // Whole days down, so the minutes left are 0 to 1439 on either side of the start.
    const int days = (minutes >= 0 ? minutes : minutes - (kMinutesPerDay - 1)) / kMinutesPerDay;
    return DateTime{addDays(start.date, days), minutes - days * kMinutesPerDay};
}

namespace {

// Minutes from `earlier` to `later` (negative when it is not earlier).
long long minutesBetween(const DateTime& earlier, const DateTime& later) {
    const auto days =
        (std::chrono::sys_days(later.date) - std::chrono::sys_days(earlier.date)).count();
    return static_cast<long long>(days) * kMinutesPerDay + later.minutes - earlier.minutes;
}

bool sameFromTime(const ReminderEntryFields& a, const ReminderEntryFields& b) {
    return a.fromHour == b.fromHour && a.fromMinuteStep == b.fromMinuteStep;
}

bool sameToTime(const ReminderEntryFields& a, const ReminderEntryFields& b) {
    return a.toHour == b.toHour && a.toMinuteStep == b.toMinuteStep;
}

}  // namespace

ReminderEntryFields shownEntryFields(const DateTime& start, int endMinutes,
                                     const std::optional<DateTime>& alarm, bool edit) {
    ReminderEntryFields f;
    f.year = start.year();
    f.month = start.month();
    f.day = start.day();
    f.fromHour = toHour12(start.hour());
    f.fromMinuteStep = minuteStepOf(start.minute());
    f.toHour = toHour12(endMinutes / 60);
    f.toMinuteStep = edit ? minuteStepOf(endMinutes % 60) : followingMinuteStep(f.fromMinuteStep);
    f.alarm = alarm.has_value();
    const long long lead = edit && alarm ? minutesBetween(*alarm, start) : 0;
    f.lead = QString::number(std::max(lead, 0LL));
    return f;
}

QString checkReminderEntry(const ReminderEntryFields& f, const DateTime& now,
                           ReminderEntryTimes& times, const ReminderEntryOrigin* origin) {
    // The parts left as they were shown, with the times they were read from.
    const bool keptFrom = origin && sameFromTime(f, origin->shown);
    const bool keptTo = origin && sameToTime(f, origin->shown);
    const bool keptLead = origin && origin->alarm && f.lead == origin->shown.lead;
    std::int16_t lead = 0;
    if (!keptLead) {
        if (QString message = readIntegerField(f.lead, lead, 0, 59); !message.isEmpty()) {
            return message;
        }
    }
    if (f.text.isEmpty()) {
        return QStringLiteral("Please, type a reminder.");
    }
    DateTime start = entryStart(f);
    if (keptFrom) {
        start.minutes = origin->start.minutes;
    }
    const int endMinutes =
        keptTo ? origin->endMinutes : fromHour12(f.toHour) * 60 + f.toMinuteStep * 5;
    if (endMinutes <= start.minutes) {
        return QStringLiteral("The ending time must be greater than the beginning time.");
    }
    std::optional<DateTime> alarm;
    if (f.alarm) {
        if (keptLead) {
            // Dates span 300 years at most, about 160 million minutes: an int holds them.
            alarm =
                alarmBefore(start, static_cast<int>(minutesBetween(*origin->alarm, origin->start)));
        } else {
            alarm = alarmBefore(start, lead);
        }
        // Alarms fall on whole minutes, so one in the current minute has already passed. An
        // alarm kept as it was read is the user's own, due or not.
        if (*alarm <= now && !(origin && alarm == origin->alarm)) {
            return QStringLiteral("This alarm will never go off. Try again please.");
        }
    }
    times.start = start;
    times.endMinutes = endMinutes;
    times.alarm = alarm;
    return {};
}

}  // namespace ledgerly
