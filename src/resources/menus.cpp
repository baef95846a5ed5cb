// Menus 1 (no document) to 5 (reminders): which commands each menu shows, in which order. A
// command's text, key and rule come from the command table.
#include "resources/command_table.h"
#include "resources/resources.h"

namespace ledgerly {

namespace {

using M = MenuItemSpec;
using Items = std::vector<MenuItemSpec>;

// A table entry with no text still yields a command item, with empty text, so the menu keeps its
// place. Grayed-enabling commands are flagged, and a key given as text becomes the item's
// shortcut.
M item(int id) {
    const CommandSpec* c = findCommand(id);
    if (c == nullptr || c->text == nullptr) {
        return M::command(id, QString());  // the resources test names the missing command
    }
    M m = M::command(id, QString::fromUtf8(c->text), c->enabling == Enabling::Grayed);
    if (c->key != nullptr) {
        m.shortcut = QKeySequence(QString::fromLatin1(c->key));
    }
    return m;
}

// Turns a list of ids into items, in the order given. For example, {FileNew, Sep, AppExit} gives
// three entries, the middle one a separator.
Items items(std::initializer_list<int> ids) {
    Items all;
    for (int id : ids) {
        all.push_back(id == 0 ? M::separator() : item(id));
    }
    return all;
}

// Joins the parts in order into one new list. Each part is copied, so the shared constants below
// stay unchanged.
Items concat(std::initializer_list<Items> parts) {
    Items all;
    for (const Items& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// 0 in a list of ids is a separator.
constexpr int Sep = 0;

// Built once at start-up and copied into every menu that uses them.
const Items kNewOpen = items({cmd::FileNew, cmd::FileOpen});
const Items kCloseSave = items({cmd::FileClose, cmd::FileSave, cmd::FileSaveAs});
const Items kSetup = items({res::PageSetup, cmd::FilePrintSetup});
// Every File menu ends with the recent file, a separator and Exit.
const Items kRecentExit = items({cmd::RecentFile1, Sep, cmd::AppExit});

// Each call builds a fresh submenu, so each menu bar gets its own copy.
M viewMenu() {
    return M::submenu("&View", items({cmd::ViewToolbar, cmd::ViewStatusBar}));
}

M windowMenu() {
    return M::submenu("&Window", items({cmd::WindowCascade, cmd::WindowTile, cmd::WindowArrange}));
}

M helpMenu() {
    return M::submenu("&Help", items({cmd::HelpIndex, cmd::HelpUsing, Sep, cmd::AppAbout}));
}

// The vCard and CSV commands of a kind's File menu.
const Items kContactExchange =
    items({res::ExportVCard, res::ImportVCard, res::ExportCsv, res::ImportCsv, Sep});
// The CSV commands of the glossary's File menu.
const Items kGlossaryCsv = items({res::GlossaryExportCsv, res::GlossaryImportCsv, Sep});

// The File menu of a list kind around its "&Print" popup; exchange follows Export and Import.
M listFileMenu(const char* printText, Items printItems, bool exportImport, Items exchange = {}) {
    // Without export and import, no separator is added either. For Telephones this gives Export,
    // Import, a separator, then the four vCard and CSV commands and their closing separator.
    Items exim = exportImport ? items({res::ExportFile, res::ImportFile, Sep}) : Items{};
    exim.insert(exim.end(), exchange.begin(), exchange.end());
    // The order runs New, Open, Close, Save group, separator, exchange, the print popup and
    // Preview, setup, separator, recent and Exit.
    return M::submenu(
        "&File",
        concat({kNewOpen,
                kCloseSave,
                {M::separator()},
                exim,
                {M::submenu(printText, std::move(printItems)), item(cmd::FilePrintPreview)},
                kSetup,
                {M::separator()},
                kRecentExit}));
}

}  // namespace

// Each key is a resource id from 1 to 5. Each value is that window's top-level menus, shown left
// to right in vector order.
std::map<int, std::vector<MenuItemSpec>> buildMenus() {
    std::map<int, std::vector<MenuItemSpec>> menus;

    // With no document open, the File menu has no Close, Save or print commands, and there is no
    // Window menu.
    menus[res::MainFrameId] = {
        M::submenu("&File",
                   concat({kNewOpen, {M::separator()}, kSetup, {M::separator()}, kRecentExit})),
        viewMenu(), helpMenu()};

    menus[res::TextKindId] = {
        M::submenu("&File", concat({kNewOpen,
                                    kCloseSave,
                                    items({Sep, cmd::FilePrint, cmd::FilePrintPreview}),
                                    kSetup,
                                    {M::separator()},
                                    kRecentExit})),
        M::submenu("Data", items({Sep, cmd::EditFind, cmd::EditRepeat, cmd::EditReplace, Sep,
                                  cmd::EditSelectAll, res::WordWrap, Sep, res::SetTabStops,
                                  res::SetFont, res::SetPrinterFont, res::MirrorDisplayFont})),
        M::submenu("&Edit", items({cmd::EditUndo, Sep, cmd::EditCut, cmd::EditCopy, cmd::EditPaste,
                                   cmd::EditClear})),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    // The Print popup holds the five telephone printouts; the File menu also carries export,
    // import and the vCard and CSV exchange.
    menus[res::TelephonesKindId] = {
        listFileMenu("&Print",
                     items({res::CompactDirectory, res::ExpandDirectory, res::Labels,
                            res::Envelopes, res::Rolodex}),
                     true, kContactExchange),
        M::submenu("&Data", items({res::PhonePreferences, Sep, res::PhonePrinterFont,
                                   res::DialSettings, Sep, res::Merge})),
        M::submenu("Telephones", items({res::PhoneAdd, res::PhoneDelete, res::PhoneFind,
                                        res::PhoneShowList, res::PhoneEdit})),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    // The glossary File menu has export and import plus only the glossary CSV commands.
    menus[res::GlossariesKindId] = {
        listFileMenu("&Print", items({res::PrintGlossary, res::DisketteLabels}), true,
                     kGlossaryCsv),
        M::submenu("&Data", items({res::GlossaryPreferences, Sep, res::GlossaryPrinterFont, Sep,
                                   res::Merge})),
        M::submenu("Glossaries", items({res::GlossaryAdd, res::GlossaryDelete, res::GlossaryFind,
                                        res::GlossaryShowList, res::GlossaryEdit})),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    // Reminders pass false with no exchange list, so their File menu has no export, import or
    // exchange entries.
    menus[res::RemindersKindId] = {
        listFileMenu(
            "&Print.",
            items({res::DailyFormat, res::WeeklyFormat, res::MonthlyFormat, res::YearlyFormat}),
            false),
        M::submenu("&Data", items({res::ReminderPreferences, Sep, res::ReminderPrinterFont})),
        M::submenu("Calendar",
                   items({res::CalendarPrevious, res::CalendarNext, res::CalendarToday})),
        M::submenu("Reminders", items({res::ReminderAdd, res::ReminderDelete, res::ReminderFind,
                                       res::ReminderEdit})),
        M::submenu("ToDo ", items({res::TodoAdd, res::TodoDelete, res::TodoCheck})),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    return menus;
}

}  // namespace ledgerly
