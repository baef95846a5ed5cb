// The reminder window's commands for reminders, the to-do list, alarms, preferences and find.
#include "reminders/reminder_view.h"

namespace ledgerly {

void CReminder::addReminder() {}

void CReminder::deleteReminder() {}

void CReminder::editReminder() {}

void CReminder::findReminders() {}

void CReminder::addReminderFromHourCell() {}

void CReminder::addToDo() {}

void CReminder::deleteToDo() {}

void CReminder::checkToDo() {}

void CReminder::editToDo() {}

void CReminder::preferences() {}

void CReminder::checkAlarms() {}

}  // namespace ledgerly
