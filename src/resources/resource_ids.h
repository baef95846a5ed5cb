/*
 * Resource numbers shared by menus, accelerators, icons, strings and commands. The main frame and
 * the four document kinds use 1 to 5 as their menu, accelerator and icon ids. The string table
 * reuses the same numbers: 1 holds the title, and 2 to 5 hold each kind's document strings.
 * Command ids double as string ids for their prompts, and the string table adds a prompt only
 * where no string already uses that id. Any new id must therefore keep clear of the string ids
 * below.
 */
#pragma once
// Ids of the program's resources: command ids of menus, accelerators and buttons, string ids.
// The framework's own command ids are in platform/command_ids.h.
#include "platform/command_ids.h"

namespace ledgerly::res {

// Resource ids of the main frame and the document kinds (menu, accelerator table, icon).
constexpr int MainFrameId = 1;
constexpr int TextKindId = 2;
constexpr int TelephonesKindId = 3;
constexpr int GlossariesKindId = 4;
constexpr int RemindersKindId = 5;

// Commands.
constexpr int MirrorDisplayFont = 104;
constexpr int SetFont = 1004;
constexpr int SetTabStops = 1005;
constexpr int WordWrap = 1006;
constexpr int PageSetup = 32769;
constexpr int SetPrinterFont = 32770;
constexpr int Preferences = 32773;
constexpr int ExportFile = 32774;
constexpr int ImportFile = 32775;
constexpr int Labels = 32779;
constexpr int Envelopes = 32780;
constexpr int Rolodex = 32781;
constexpr int CompactDirectory = 32782;
constexpr int ExpandDirectory = 32783;
constexpr int Merge = 32784;
constexpr int DialSettings = 32785;
constexpr int PrintGlossary = 32786;
constexpr int DisketteLabels = 32788;
constexpr int DailyFormat = 32789;
constexpr int WeeklyFormat = 32790;
constexpr int MonthlyFormat = 32791;
constexpr int YearlyFormat = 32792;
constexpr int CalendarPrevious = 32794;
constexpr int CalendarNext = 32795;
constexpr int CalendarToday = 32796;
constexpr int ReminderAdd = 32797;
constexpr int ReminderDelete = 32798;
constexpr int ReminderFind = 32799;
constexpr int TodoAdd = 32800;
constexpr int TodoDelete = 32801;
constexpr int TodoCheck = 32802;
constexpr int GlossaryAdd = 32804;
constexpr int GlossaryDelete = 32805;
constexpr int GlossaryFind = 32806;
constexpr int GlossaryShowList = 32807;
constexpr int PhoneAdd = 32809;
constexpr int PhoneDelete = 32810;
constexpr int PhoneFind = 32811;
constexpr int PhoneShowList = 32812;
constexpr int GlossaryPreferences = 32813;
constexpr int GlossaryPrinterFont = 32814;
constexpr int ReminderPreferences = 32815;
constexpr int ReminderPrinterFont = 32816;
constexpr int PhonePreferences = 32817;
constexpr int PhonePrinterFont = 32818;
constexpr int GlossaryEdit = 32819;
constexpr int PhoneEdit = 32820;
constexpr int ReminderEdit = 32821;
// Exchange with address books and spreadsheets, numbered after the program's own commands.
constexpr int ExportVCard = 33100;
constexpr int ImportVCard = 33101;
constexpr int ExportCsv = 33102;
constexpr int ImportCsv = 33103;
constexpr int GlossaryExportCsv = 33104;
constexpr int GlossaryImportCsv = 33105;

// Strings.
constexpr int AppTitle = 1;
constexpr int StrDiskUnavailable = 1008;
constexpr int StrDiskFree = 1009;
constexpr int StrNoCoprocessor = 1010;
constexpr int StrCoprocessor = 1011;
constexpr int StrMemoryFree = 1012;
constexpr int StrVersion = 1013;
constexpr int StrResources = 1016;
// This equals the framework's indicator command id, so one number keys both the indicator and its
// text.
constexpr int StrIndicatorCaps = cmd::IndicatorCaps;
constexpr int StrIndicatorNum = cmd::IndicatorNum;

// Toolbar.
constexpr int ToolbarSlots = 17;

}  // namespace ledgerly::res
