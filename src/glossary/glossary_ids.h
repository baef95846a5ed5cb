#pragma once
// Command and control ids of the glossary window (the numbers of the resource script).
#include "resources/resource_ids.h"
#include "store/form_controls.h"

namespace ledgerly::glossary_ids {

// Commands of the menus, accelerators and toolbar.
constexpr int Add = res::GlossaryAdd;
constexpr int Delete = res::GlossaryDelete;
constexpr int Find = res::GlossaryFind;
constexpr int ShowList = res::GlossaryShowList;
constexpr int Edit = res::GlossaryEdit;
constexpr int Preferences = res::GlossaryPreferences;
constexpr int PreferencesKey = res::Preferences;  // Ctrl+P
constexpr int PrintFont = res::GlossaryPrinterFont;
constexpr int PrintFontKey = res::SetFont;  // Ctrl+F
constexpr int Merge = res::Merge;
constexpr int Export = res::ExportFile;
constexpr int Import = res::ImportFile;
constexpr int PrintGlossary = res::PrintGlossary;
constexpr int DisketteLabels = res::DisketteLabels;
constexpr int ExportCsv = res::GlossaryExportCsv;
constexpr int ImportCsv = res::GlossaryImportCsv;

// Forms and dialogs.
constexpr int Form = 1011;
constexpr int EntryDialog = 1017;
constexpr int FindDialog = 1018;
constexpr int PreferencesDialog = 1019;

// Controls of form 1011; the entry and Find dialogs use the same ids for the same fields.
constexpr int Title = 1036;
constexpr int Subject = 1087;
constexpr int Date = 1016;
constexpr int Glossary = 1008;
constexpr int List = 1038;
constexpr int ListButton = form_button::List;
constexpr int FindButton = form_button::Find;
constexpr int PrintButton = form_button::Print;
constexpr int DeleteButton = form_button::Delete;
constexpr int AddButton = form_button::Add;
constexpr int CloseButton = form_button::Close;

// Controls of the entry dialog.
constexpr int EntrySubject = 1037;
constexpr int Month = 171;
constexpr int Day = 256;
constexpr int Year = 255;

// Controls of the Find dialog.
constexpr int FindText = 1043;
constexpr int MatchCase = 1042;
constexpr int BeginningOfWord = 1075;

// The first of the four order buttons of the preferences dialog.
constexpr int FirstOrder = 1088;

}  // namespace ledgerly::glossary_ids
