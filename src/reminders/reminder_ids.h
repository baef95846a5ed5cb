/*
 * Command and control ids of the reminder window, all fixed at compile time. Print, PrintPreview
 * and Close reuse the platform's shared file command ids; every other command takes a resource id
 * of its own.
 */
#pragma once
// Command and control ids of the reminder window (the numbers of the resource script).
#include "platform/command_ids.h"
#include "resources/resource_ids.h"

namespace ledgerly::reminder_ids {

// Commands of the menus, accelerators and toolbar.
constexpr int Add = res::ReminderAdd;
constexpr int Delete = res::ReminderDelete;
constexpr int Find = res::ReminderFind;
constexpr int Edit = res::ReminderEdit;
constexpr int ToDoAdd = res::TodoAdd;
constexpr int ToDoDelete = res::TodoDelete;
constexpr int ToDoCheck = res::TodoCheck;
constexpr int Previous = res::CalendarPrevious;
constexpr int Next = res::CalendarNext;
constexpr int Today = res::CalendarToday;
constexpr int Preferences = res::ReminderPreferences;
// Preferences and PrinterFont each have a separate toolbar id, so a handler that should answer
// both the menu and the toolbar has to accept both ids.
constexpr int PreferencesToolbar = res::Preferences;
constexpr int PrinterFont = res::ReminderPrinterFont;
constexpr int PrinterFontToolbar = res::SetFont;
constexpr int DailyFormat = res::DailyFormat;
constexpr int WeeklyFormat = res::WeeklyFormat;
constexpr int MonthlyFormat = res::MonthlyFormat;
constexpr int YearlyFormat = res::YearlyFormat;
constexpr int Print = cmd::FilePrint;
constexpr int PrintPreview = cmd::FilePrintPreview;
constexpr int Close = cmd::FileClose;

// Form 1012 and its controls.
constexpr int Form = 1012;
constexpr int CalendarGroup = 1031;
constexpr int WeekdayHeader = 1094;
constexpr int Calendar = 1027;
constexpr int PreviousButton = 1018;
constexpr int TodayButton = 1034;
constexpr int NextButton = 1019;
constexpr int ShowByCombo = 1033;
constexpr int ToDoList = 1028;
constexpr int ToDoDeleteButton = 1017;
constexpr int ToDoCheckButton = 1020;
constexpr int ToDoAddButton = 1016;
constexpr int ReminderGroup = 1093;
constexpr int ReminderList = 1009;
constexpr int DeleteButton = 1014;
constexpr int FindButton = 1015;
constexpr int PrintButton = 1024;
constexpr int AddButton = 1013;
constexpr int CloseButton = 1030;

}  // namespace ledgerly::reminder_ids
