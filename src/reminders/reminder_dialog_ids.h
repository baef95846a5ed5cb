/*
 * Control and dialog template numbers for the reminder dialogs. Each widget takes one of these as
 * its object name, so code and tests find a control by its number. The numbers matter only within
 * one dialog: StartHalfDay and FromHalfDay are both 1103 but belong to different dialogs.
 */
#pragma once
// Template and control ids of the reminder dialogs; every control carries its id as object name.
#include "platform/control_ids.h"

namespace ledgerly::reminder_ids {

// Shared by the dialogs that choose a date.
inline constexpr int MonthList = 171;
inline constexpr int DayList = 256;
inline constexpr int YearList = 255;

// Add Reminder.
inline constexpr int AddDialog = 125;
inline constexpr int AddText = 1097;
inline constexpr int FromHour = 1105;
inline constexpr int FromMinute = 1104;
inline constexpr int FromHalfDay = 1103;
inline constexpr int ToHour = 1106;
inline constexpr int ToMinute = 1108;
inline constexpr int ToHalfDay = 1107;
inline constexpr int Category = 1099;
inline constexpr int SetAlarm = 1110;
inline constexpr int Lead = 1020;
inline constexpr int RepeatButton = 1109;

// Repeat Reminder.
inline constexpr int RepeatDialog = 129;
inline constexpr int Daily = 1138;
inline constexpr int Weekly = 1139;
inline constexpr int Monthly = 1140;
inline constexpr int Yearly = 1141;
inline constexpr int ByDay = 1142;
inline constexpr int ByWeekday = 1143;

// Add To Do Item.
inline constexpr int ToDoDialog = 127;
inline constexpr int Task = 1112;
inline constexpr int Priority = 1113;

// Reminder Preferences.
inline constexpr int PrefsDialog = 123;
inline constexpr int StartHour = 1102;
inline constexpr int StartHalfDay = 1103;
inline constexpr int ShowTimeYes = 1149;
inline constexpr int ShowTimeNo = 1150;
inline constexpr int WeekendSwatch = 1115;
inline constexpr int TodaySwatch = 1117;
inline constexpr int WeekdaySwatch = 1119;
inline constexpr int HasReminderSwatch = 1121;
inline constexpr int ToDoNormalSwatch = 1120;
inline constexpr int ToDoCheckedSwatch = 1122;
inline constexpr int ChangeColor = 1116;

// Find Reminders.
inline constexpr int FindDialog = 121;
inline constexpr int FindText = 1043;
inline constexpr int FindResults = 1096;

// Print Selection.
inline constexpr int PrintSelectionDialog = 131;
// FirstLayout and SecondLayout have the same values as ReminderDocHeader::kLayoutA and kLayoutB
// (1144, 1145). The chosen radio button's number can therefore be stored as printLayout.
inline constexpr int FirstLayout = 1144;
inline constexpr int SecondLayout = 1145;
inline constexpr int SmallCalendarsYes = 1146;
inline constexpr int SmallCalendarsNo = 1147;

// The OK and Cancel numbers come from the platform's shared control ids, so these buttons carry
// the same names as in every other dialog.
inline constexpr int Ok = control_ids::Ok;
inline constexpr int Cancel = control_ids::Cancel;

}  // namespace ledgerly::reminder_ids
