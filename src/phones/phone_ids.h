#pragma once
// Command and control ids of the telephone window (the numbers of the resource script).
#include "resources/resource_ids.h"
#include "store/form_controls.h"

namespace ledgerly::phone_ids {

// Commands of the menus, accelerators and toolbar: the program's resource ids under the names the
// telephone window uses.
constexpr int Add = res::PhoneAdd;
constexpr int Delete = res::PhoneDelete;
constexpr int Find = res::PhoneFind;
constexpr int ShowList = res::PhoneShowList;
constexpr int Preferences = res::PhonePreferences;
constexpr int PreferencesToolbar = res::Preferences;
constexpr int PrinterFont = res::PhonePrinterFont;
constexpr int PrinterFontToolbar = res::SetFont;
constexpr int Export = res::ExportFile;
constexpr int Import = res::ImportFile;
constexpr int Labels = res::Labels;
constexpr int Envelopes = res::Envelopes;
constexpr int Rolodex = res::Rolodex;
constexpr int CompactDirectory = res::CompactDirectory;
constexpr int ExpandDirectory = res::ExpandDirectory;
constexpr int Merge = res::Merge;
constexpr int DialSettings = res::DialSettings;
constexpr int Edit = res::PhoneEdit;
constexpr int ExportVCard = res::ExportVCard;
constexpr int ImportVCard = res::ImportVCard;
constexpr int ExportCsv = res::ExportCsv;
constexpr int ImportCsv = res::ImportCsv;

// Forms and dialogs.
constexpr int Form = 102;
constexpr int EntryDialog = 1013;
constexpr int FindDialog = 108;
constexpr int PreferencesDialog = 112;

// Controls of form 102 (the record dialog uses the same ids for its fields).
constexpr int FirstName = 1010;
constexpr int LastName = 1011;
constexpr int Company = 1019;
constexpr int HomeAddress = 104;
constexpr int BusinessAddress = 105;
constexpr int Notes = 1021;
constexpr int HomePhone = 106;
constexpr int WorkPhone = 114;
constexpr int Fax = 107;
constexpr int List = 1006;
constexpr int ListButton = form_button::List;
constexpr int FindButton = form_button::Find;
constexpr int PrintButton = form_button::Print;
constexpr int DeleteButton = form_button::Delete;
constexpr int AddButton = form_button::Add;
constexpr int CloseButton = form_button::Close;
constexpr int DialHome = 1073;
constexpr int DialWork = 1085;
constexpr int DialFax = 1084;

// The record dialog's Add button.
constexpr int EntryAdd = 1013;

// The Dial Settings dialog and its controls: the five line lists, the eight option boxes in the
// order of the settings string, the prefix edit and Set Defaults.
constexpr int DialSettingsDialog = 1016;
constexpr int DialPort = 544;
constexpr int DialBaudRate = 545;
constexpr int DialDataBits = 546;
constexpr int DialParity = 547;
constexpr int DialStopBits = 548;
constexpr int DialFlags[8] = {549, 550, 551, 552, 553, 554, 556, 557};
constexpr int DialPrefix = 1080;
constexpr int DialDefaults = 1079;

// Controls of the Find dialog; its field boxes take the ids of the fields they search.
constexpr int FindText = 1043;
constexpr int FindAllTelephones = 1007;
constexpr int FindNotes = 1022;
constexpr int MatchCase = 1042;
constexpr int BeginningOfWord = 1075;

// Controls of the preferences dialog: the four list orders from FirstOrder up, then the sort.
constexpr int FirstOrder = 1052;
constexpr int SortAscending = 1050;
constexpr int SortDescending = 1051;

// Controls of the Labels (111), Envelopes (1014) and Rolodex (1015) dialogs.
constexpr int PrintHeight = 1020;
constexpr int PrintWidth = 1049;
constexpr int PerRow = 1050;
constexpr int TopMargin = 1021;
constexpr int LeftMargin = 1051;
constexpr int Gap = 1052;
constexpr int SelectedItem = 1055;
constexpr int EntireList = 1056;
constexpr int HomeAddressRadio = 1073;
constexpr int BusinessAddressRadio = 1074;
constexpr int AlignLeft = 1058;
constexpr int AlignCenter = 1057;
constexpr int ReturnAlignLeft = 1147;
constexpr int ReturnAlignCenter = 1148;
constexpr int SpecialMessage = 1068;
constexpr int ReturnAddress = 1054;
constexpr int ReturnAddressFont = 1076;

}  // namespace ledgerly::phone_ids
