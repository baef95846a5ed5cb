/*
 * Fixed integer ids of the framework's own commands, which CommandTarget::onCommand and
 * onUpdateCommand receive and which Document switches on for save, save-as and close. Each id must
 * stay distinct, since the route picks a handler by the id alone.
 */
#pragma once
// Command ids the framework itself knows (the numbers of the original resource scripts).
namespace ledgerly::cmd {

constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintPreview = 57608;
// The recent-file commands take RecentFileCount consecutive ids from RecentFile1, so entry i in
// 0..3 is RecentFile1 + i.
constexpr int RecentFile1 = 57616;  // 57616..57619
constexpr int RecentFileCount = 4;
constexpr int EditClear = 57632;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditFind = 57636;
constexpr int EditPaste = 57637;
constexpr int EditRepeat = 57640;
constexpr int EditReplace = 57641;
constexpr int EditSelectAll = 57642;
constexpr int EditUndo = 57643;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int HelpIndex = 57666;
constexpr int HelpUsing = 57667;
constexpr int ContextHelp = 57668;
constexpr int Help = 57669;
constexpr int DefaultHelp = 57670;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
// The toolbar and status-bar commands sit in their own range, apart from the file, edit, window
// and help ids.
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;

// Strings of the status bar's lock-key indicators.
constexpr int IndicatorCaps = 59137;
constexpr int IndicatorNum = 59138;

}  // namespace ledgerly::cmd
