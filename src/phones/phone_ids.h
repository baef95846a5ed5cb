#pragma once
// Command and control ids of the telephone window (the numbers of the resource script).
namespace ledgerly::phone_ids {

// Commands of the menus, accelerators and toolbar.
constexpr int Add = 32809;
constexpr int Delete = 32810;
constexpr int Find = 32811;
constexpr int ShowList = 32812;
constexpr int Preferences = 32817;
constexpr int PreferencesToolbar = 32773;
constexpr int PrinterFont = 32818;
constexpr int PrinterFontToolbar = 1004;
constexpr int Export = 32774;
constexpr int Import = 32775;
constexpr int Labels = 32779;
constexpr int Envelopes = 32780;
constexpr int Rolodex = 32781;
constexpr int CompactDirectory = 32782;
constexpr int ExpandDirectory = 32783;
constexpr int Merge = 32784;
constexpr int DialSettings = 32785;
constexpr int Edit = 32820;

// Controls of form 102.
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
constexpr int ListButton = 1023;
constexpr int FindButton = 1015;
constexpr int PrintButton = 1024;
constexpr int DeleteButton = 1014;
constexpr int AddButton = 1013;
constexpr int CloseButton = 1030;
constexpr int DialHome = 1073;
constexpr int DialWork = 1085;
constexpr int DialFax = 1084;

}  // namespace ledgerly::phone_ids
