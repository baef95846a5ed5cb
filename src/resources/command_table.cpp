// Every command of the program, once. Rows are grouped as the menus show them; a command no menu
// shows (toolbar, keys, the entries of the recent-file list) comes last in its group.
#include "resources/command_table.h"

#include <algorithm>

#include "resources/toolbar_images.h"

namespace ledgerly {

namespace {

// Shared by the toolbar's Preferences row and the three kind Preferences items built by
// kindPreferences, so the help index gives each of them the same description.
constexpr const char* kListPreferencesHelp = "Settings of the active list.";
// HTML, as every help text is: the help index puts help text on the page unescaped, so the link
// stays a working link. The vCard and CSV export rows share it.
constexpr const char* kExportContactsHelp =
    "Writes the listed entries for address books or spreadsheets (see <a "
    "href=\"phones.html#contacts\">vCard and CSV</a>).";
// Plain help text shared by the vCard and CSV import rows; unlike the export text it carries no
// link, so either row could use it as a prompt-like sentence.
constexpr const char* kImportContactsHelp =
    "Adds the contacts of an address-book or spreadsheet file to the open list.";

// The kind windows' own Preferences and Set Printer Font items show Ctrl+P and Ctrl+F; the keys
// send the toolbar's Preferences and Set Font, which every list window runs as its own.
constexpr CommandSpec kindPreferences(int id) {
    // Builds one kind's Preferences item. Because keySends is set, the accelerator builder binds
    // the shown Ctrl+P to res::Preferences instead of to id. So
    // kindPreferences(res::PhonePreferences) yields a menu row whose key runs the toolbar's
    // res::Preferences row. The help index still shows Ctrl+P beside the menu entry, read from
    // key. The prompt has no newline, so no tooltip part follows it.
    return {.id = id,
            .text = "&Preferences...",
            .key = "Ctrl+P",
            .keySends = res::Preferences,
            .prompt = "Preferences local to this list",
            .help = kListPreferencesHelp};
}
// Same pattern for Set Printer Font: Ctrl+F is shown and sent to res::SetFont. With no help text,
// the help index describes these rows by their prompt, which gives "Set font for printing." once
// the missing period is added.
constexpr CommandSpec kindPrinterFont(int id) {
    return {.id = id,
            .text = "Set Printer &Font...",
            .key = "Ctrl+F",
            .keySends = res::SetFont,
            .prompt = "Set font for printing"};
}

// Designated initializers leave every field not named at its CommandSpec default: no text means no
// menu shows the row, no key means nothing is bound from it, and enabling stays Asked. findCommand
// scans this array from the top and stops at the first match, and the help index's
// toolbar-and-keys section lists rows in this order. Prompts split at the first newline: for
// FileSave the status line gets the text before it and the tooltip gets "Save". NextPane, PrevPane
// and DefaultHelp carry no prompt, so the help index never lists them.
constexpr CommandSpec kCommands[] = {
    // File
    {.id = cmd::FileNew,
     .text = "&New",
     .key = "Ctrl+N",
     .prompt = "Create a new document\nNew",
     .image = images::newDocument,
     .help = "Asks which kind of document to create, or opens one."},
    {.id = cmd::FileOpen,
     .text = "&Open...",
     .key = "Ctrl+O",
     .prompt = "Open an existing document\nOpen",
     .image = images::openDocument,
     .help = "Opens an existing document."},
    {.id = cmd::FileClose,
     .text = "&Close",
     .key = "Ctrl+F4",
     .prompt = "Close the active document\nClose",
     .help = "Closes the active document; asks first when it has changes."},
    {.id = cmd::FileSave,
     .text = "&Save",
     .key = "Ctrl+S",
     .prompt = "Save the active document\nSave",
     .image = images::saveDocument,
     .help = "Saves the active document."},
    {.id = cmd::FileSaveAs,
     .text = "Save &As...",
     .prompt = "Save the active document with a new name\nSave As",
     .help = "Saves the active document under a new name."},
    {.id = res::ExportFile,
     .text = "&Export File...",
     .key = "Ctrl+E",
     .prompt = "Export file as database or ASCII"},
    {.id = res::ImportFile,
     .text = "&Import File...",
     .key = "Ctrl+I",
     .prompt = "Import file from database or ASCII"},
    {.id = res::ExportVCard,
     .text = "Export vCard...",
     .prompt = "Export the listed entries as vCards for address books\nExport vCard",
     .help = kExportContactsHelp},
    {.id = res::ImportVCard,
     .text = "Import vCard...",
     .prompt = "Add the contacts of a vCard file to this list\nImport vCard",
     .help = kImportContactsHelp},
    {.id = res::ExportCsv,
     .text = "Export CSV...",
     .prompt = "Export the listed entries as comma-separated values for spreadsheets\nExport CSV",
     .help = kExportContactsHelp},
    {.id = res::ImportCsv,
     .text = "Import CSV...",
     .prompt = "Add the rows of a comma-separated file to this list\nImport CSV",
     .help = kImportContactsHelp},
    {.id = res::GlossaryExportCsv,
     .text = "Export CSV...",
     .prompt = "Export the listed entries as comma-separated values for spreadsheets\nExport CSV",
     .help = "Writes the listed glossary entries for spreadsheets (see <a "
             "href=\"glossary.html#csv\">CSV</a>)."},
    {.id = res::GlossaryImportCsv,
     .text = "Import CSV...",
     .prompt = "Add the rows of a comma-separated file to this glossary\nImport CSV",
     .help = "Adds the rows of a spreadsheet file to the open glossary."},
    {.id = cmd::FilePrint,
     .text = "&Print...",
     .key = "Ctrl+P",
     .prompt = "Print the active document\nPrint"},
    {.id = cmd::FilePrintPreview,
     .text = "Print Pre&view",
     .prompt = "Display full pages\nPrint Preview"},
    {.id = res::PageSetup,
     .text = "Page Se&tup...",
     .prompt = "Set headers, footers, and margins",
     .help = "Sets the printed header and footer."},
    {.id = cmd::FilePrintSetup,
     .text = "P&rint Setup...",
     .prompt = "Change the printer and printing options\nPrint Setup",
     .help = "Chooses the printer, paper and orientation."},
    {.id = cmd::RecentFile1,
     .text = "Recent File",
     .prompt = "Open this document",
     .enabling = Enabling::Grayed},
    {.id = cmd::AppExit,
     .text = "E&xit",
     .key = "Alt+F4",
     .prompt = "Quit the application; prompts to save documents\nExit",
     .help = "Ends Ledgerly; asks to save changed documents."},
    // The other entries of the recent-file list take the place of the "Recent File" line.
    {.id = cmd::RecentFile1 + 1, .prompt = "Open this document"},
    {.id = cmd::RecentFile1 + 2, .prompt = "Open this document"},
    {.id = cmd::RecentFile1 + 3, .prompt = "Open this document"},

    // File > Print of the telephone window
    {.id = res::CompactDirectory,
     .text = "Compact Directory",
     .key = "Ctrl+V",
     .prompt = "Print the directory in compact form\nCompact Directory",
     .image = images::compactDirectory},
    {.id = res::ExpandDirectory,
     .text = "Expand Directory",
     .key = "Ctrl+X",
     .prompt = "Print the directory in expanded form\nExpand Directory",
     .image = images::expandDirectory},
    {.id = res::Labels,
     .text = "Labels",
     .key = "Ctrl+L",
     .prompt = "Print address labels\nLabels",
     .image = images::labels},
    {.id = res::Envelopes,
     .text = "Envelopes",
     .key = "Ctrl+H",
     .prompt = "Print envelopes\nEnvelopes",
     .image = images::envelopes},
    {.id = res::Rolodex,
     .text = "Rolodex",
     .key = "Ctrl+R",
     .prompt = "Print rolodex cards\nRolodex",
     .image = images::rolodex},
    // File > Print of the glossary window
    {.id = res::PrintGlossary,
     .text = "Glossary",
     .key = "Ctrl+G",
     .prompt = "Print glossary list"},
    {.id = res::DisketteLabels,
     .text = "Diskette Labels",
     .key = "Ctrl+L",
     .prompt = "Print diskette (3.5') labels"},
    // File > Print. of the reminder window
    {.id = res::DailyFormat,
     .text = "&Daily Format",
     .key = "Ctrl+D",
     .prompt = "Print reminders list in daily format"},
    {.id = res::WeeklyFormat,
     .text = "&Weekly Format",
     .key = "Ctrl+W",
     .prompt = "Print reminders list in weekly format"},
    {.id = res::MonthlyFormat,
     .text = "&Monthly Format",
     .key = "Ctrl+M",
     .prompt = "Print reminders list in monthly format"},
    {.id = res::YearlyFormat,
     .text = "&Yearly Format",
     .key = "Ctrl+Y",
     .prompt = "Print reminders list in yearly format"},

    // Data of the text window
    {.id = cmd::EditFind, .text = "&Find...", .prompt = "Find the specified text\nFind"},
    {.id = cmd::EditRepeat,
     .text = "Find &Next",
     .key = "F3",
     .prompt = "Repeat the last search\nFind Next"},
    {.id = cmd::EditReplace,
     .text = "&Replace...",
     .prompt = "Replace specific text with different text\nReplace"},
    {.id = cmd::EditSelectAll,
     .text = "Select &All",
     .prompt = "Select the entire document\nSelect All"},
    {.id = res::WordWrap, .text = "&Word Wrap", .prompt = "Toggle on/off word-wrap mode"},
    {.id = res::SetTabStops,
     .text = "Set Ta&b Stops...",
     .prompt = "Set tab stops for this window"},
    {.id = res::SetFont,
     .text = "Set &Font...",
     .prompt = "Select printing font \nSet Font",
     .image = images::setFont,
     .help = "Chooses the font."},
    {.id = res::SetPrinterFont, .text = "Set &Printer Font...", .prompt = "Set font for printing"},
    {.id = res::MirrorDisplayFont,
     .text = "&Mirror Display Font",
     .prompt = "Use same font for printing as for display"},

    // Edit of the text window
    {.id = cmd::EditUndo, .text = "&Undo", .key = "Ctrl+Z", .prompt = "Undo the last action\nUndo"},
    {.id = cmd::EditCut,
     .text = "Cu&t",
     .key = "Ctrl+X",
     .prompt = "Cut the selection and put it on the Clipboard\nCut"},
    {.id = cmd::EditCopy,
     .text = "&Copy",
     .key = "Ctrl+C",
     .prompt = "Copy the selection and put it on the Clipboard\nCopy"},
    {.id = cmd::EditPaste,
     .text = "&Paste",
     .key = "Ctrl+V",
     .prompt = "Insert Clipboard contents\nPaste"},
    {.id = cmd::EditClear,
     .text = "&Delete",
     .key = "Del",
     .keyShownOnly = true,
     .prompt = "Erase the selection\nDelete"},

    // Data of the list windows
    kindPreferences(res::PhonePreferences),
    kindPreferences(res::GlossaryPreferences),
    kindPreferences(res::ReminderPreferences),
    kindPrinterFont(res::PhonePrinterFont),
    kindPrinterFont(res::GlossaryPrinterFont),
    kindPrinterFont(res::ReminderPrinterFont),
    {.id = res::DialSettings,
     .text = "Set Dial &Settings...",
     .key = "Ctrl+D",
     .prompt = "Set up the modem and serial port for dialing\nDial Settings",
     .image = images::dialSettings,
     .help = "Sets up the modem and serial port."},
    {.id = res::Merge,
     .text = "&Merge...",
     .key = "Ctrl+M",
     .prompt = "Merge existing Glossary list \nMerge",
     .image = images::merge,
     .help = "Adds the entries of another list of the same kind."},
    {.id = res::Preferences,
     .prompt = "Preferences local to this list\nPreferences",
     .image = images::preferences,
     .help = kListPreferencesHelp},

    // Telephones
    {.id = res::PhoneAdd,
     .text = "Add...",
     .key = "Ctrl+A",
     .prompt = "Add entry to telephone directory"},
    {.id = res::PhoneDelete,
     .text = "Delete",
     .key = "Ctrl+B",
     .prompt = "Delete entry from telephone directory"},
    {.id = res::PhoneFind,
     .text = "Find...",
     .key = "Ctrl+C",
     .prompt = "Find entries in telephone directory"},
    {.id = res::PhoneShowList,
     .text = "Show List",
     .key = "Ctrl+Z",
     .prompt = "Show entire or partial list"},
    {.id = res::PhoneEdit, .text = "Edit...", .key = "Ctrl+U", .prompt = "Edit the selected entry"},

    // Glossaries
    {.id = res::GlossaryAdd,
     .text = "Add...",
     .key = "Ctrl+A",
     .prompt = "Add item to glossary list"},
    {.id = res::GlossaryDelete,
     .text = "Delete",
     .key = "Ctrl+B",
     .prompt = "Delete glossary from list"},
    {.id = res::GlossaryFind,
     .text = "Find...",
     .key = "Ctrl+C",
     .prompt = "Find glossaries in list"},
    {.id = res::GlossaryShowList,
     .text = "Show List",
     .key = "Ctrl+Z",
     .prompt = "Show entire or partial list"},
    {.id = res::GlossaryEdit,
     .text = "Edit...",
     .key = "Ctrl+U",
     .prompt = "Edit the selected glossary"},

    // Calendar
    {.id = res::CalendarPrevious,
     .text = "Previous",
     .key = "Ctrl+G",
     .prompt = "Previous Day, Week, Month, or Year"},
    {.id = res::CalendarNext,
     .text = "Next",
     .key = "Ctrl+H",
     .prompt = "Next Day, Week, Month, or Year"},
    {.id = res::CalendarToday, .text = "Today", .key = "Ctrl+T", .prompt = "Today's Date"},

    // Reminders
    {.id = res::ReminderAdd,
     .text = "Add...",
     .key = "Ctrl+A",
     .prompt = "Add item to list of reminders"},
    {.id = res::ReminderDelete,
     .text = "Delete ",
     .key = "Ctrl+B",
     .prompt = "Delete Item from list"},
    {.id = res::ReminderFind,
     .text = "Find...",
     .key = "Ctrl+C",
     .prompt = "Find reminder in list"},
    {.id = res::ReminderEdit,
     .text = "Edit...",
     .key = "Ctrl+U",
     .prompt = "Edit the selected reminder"},

    // ToDo
    {.id = res::TodoAdd, .text = "Add...", .key = "Ctrl+J", .prompt = "Add task to TODO list"},
    {.id = res::TodoDelete,
     .text = "Delete",
     .key = "Ctrl+K",
     .prompt = "Delete task from  TODO list"},
    {.id = res::TodoCheck, .text = "Check", .key = "Ctrl+I", .prompt = "Check item in TODO list. "},

    // View
    {.id = cmd::ViewToolbar,
     .text = "&Toolbar",
     .prompt = "Show or hide the toolbar\nToggle Toolbar"},
    {.id = cmd::ViewStatusBar,
     .text = "&Status Bar",
     .prompt = "Show or hide the status bar\nToggle Status Bar"},

    // Window
    {.id = cmd::WindowCascade,
     .text = "&Cascade",
     .prompt = "Arrange windows so they overlap\nCascade Windows"},
    {.id = cmd::WindowTile,
     .text = "&Tile",
     .prompt = "Arrange windows as non-overlapping tiles\nTile Windows"},
    {.id = cmd::WindowArrange,
     .text = "&Arrange Icons",
     .prompt = "Arrange icons at the bottom of the window\nArrange Icons"},
    // F6 and Shift+F6 move between the panes of a split window; no window here is split.
    {.id = cmd::NextPane},
    {.id = cmd::PrevPane},

    // Help
    {.id = cmd::HelpIndex,
     .text = "&Index",
     .prompt = "List Help topics\nHelp Index",
     .enabling = Enabling::Always},
    {.id = cmd::HelpUsing,
     .text = "&Using Help",
     .prompt = "Display instructions about how to use help\nHelp",
     .enabling = Enabling::Always},
    {.id = cmd::AppAbout,
     .text = "&About Ledgerly...",
     .prompt = "Display program information, version number and copyright\nAbout",
     .image = images::about,
     .enabling = Enabling::Always,
     .help = "Shows the version and a short report on the computer."},
    {.id = cmd::ContextHelp,
     .prompt = "Display help for clicked on buttons, menus and windows\nHelp",
     .image = images::contextHelp,
     .enabling = Enabling::Always},
    {.id = cmd::Help,
     .prompt = "Display help for current task or command\nHelp",
     .enabling = Enabling::Always},
    // The help window's contents page, for requests that name no topic.
    {.id = cmd::DefaultHelp, .enabling = Enabling::Always},
};

// Each row binds a key no menu item carries; onlyTable 0 means every table buildAccelerators
// creates, and it creates only those some menu fed. Keys are parsed by QKeySequence from their
// portable text. addKey drops a row whose key and command a table already has. F3 is already in
// the frame's table through the text window's Find Next item, so it is not added twice. Ctrl+F
// adds nothing to a list table whose menu's Set Printer Font item already binds it to
// res::SetFont.
constexpr KeySpec kKeys[] = {
    {"Ctrl+F", res::SetFont},
    {"Alt+Backspace", cmd::EditUndo},
    {"Shift+Del", cmd::EditCut},
    {"Ctrl+Ins", cmd::EditCopy},
    {"Shift+Ins", cmd::EditPaste},
    {"F1", cmd::Help},
    {"Shift+F1", cmd::ContextHelp},
    {"F3", cmd::EditRepeat},
    {"F4", cmd::FileClose},
    {"F6", cmd::NextPane},
    {"Shift+F6", cmd::PrevPane},
    // The frame's table (the text windows' too) also binds four keys of the list windows; only
    // those run their commands, so here the keys do nothing.
    {"Ctrl+D", res::DialSettings, res::MainFrameId},
    {"Ctrl+E", res::ExportFile, res::MainFrameId},
    {"Ctrl+I", res::ImportFile, res::MainFrameId},
    {"Ctrl+M", res::Merge, res::MainFrameId},
};

// A slot of 0 leaves a gap. The toolbar array has res::ToolbarSlots elements and the list below
// gives 17 of them. If the array is larger, the remaining slots are zero-initialized, that is
// separators; if it is smaller, the list does not compile.
constexpr int kSeparator = 0;
// Documents, lists, printouts, help.
constexpr int kToolbar[res::ToolbarSlots] = {
    cmd::FileNew,         cmd::FileOpen,     cmd::FileSave,  kSeparator,   res::Preferences,
    res::SetFont,         res::DialSettings, res::Merge,     kSeparator,   res::CompactDirectory,
    res::ExpandDirectory, res::Labels,       res::Envelopes, res::Rolodex, kSeparator,
    cmd::AppAbout,        cmd::ContextHelp};

}  // namespace

// Returns the whole array as a span into static storage, so the span stays valid for the program's
// run and covers every row, including those with no text or prompt.
std::span<const CommandSpec> commandTable() {
    return kCommands;
}

// Linear search by id over kCommands; if two rows share an id, the first wins. The pointer
// returned points into the static array, so callers may keep it; toolbarIcon's lambda does.
const CommandSpec* findCommand(int id) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const CommandSpec& c) { return c.id == id; });
    // An id with no row gives nullptr; bindMenuKeys, the help index's entryFor and toolbarIcon
    // each test for it before use.
    return it == std::end(kCommands) ? nullptr : &*it;
}

// The rows of kKeys, which buildAccelerators reads only after it has bound the menus' keys, so
// menu bindings come first in each table.
std::span<const KeySpec> keysNoMenuShows() {
    // The span covers every row of kKeys, the four frame-only ones included.
    return kKeys;
}

// Slot ids from left to right, separators included; the help index counts every id here as reached
// by the toolbar.
std::span<const int> toolbarSlots() {
    // The span's length is res::ToolbarSlots, fixed by the array's type and not by how many ids
    // the initializer writes.
    return kToolbar;
}

}  // namespace ledgerly
