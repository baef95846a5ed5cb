// Menus 1 (no document) to 5 (reminders), item texts and ids as the program shows them.
#include "resources/resources.h"

namespace ledgerly {

namespace {

using M = MenuItemSpec;
using Items = std::vector<MenuItemSpec>;

M cmd(int id, const char* text) {
    return M::command(id, QString::fromUtf8(text));
}
M sep() {
    return M::separator();
}

Items concat(std::initializer_list<Items> parts) {
    Items all;
    for (const Items& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

const Items kNewOpen = {cmd(57600, "&New\tCtrl+N"), cmd(57601, "&Open...\tCtrl+O")};
const Items kCloseSave = {cmd(57602, "&Close\tCtrl+F4"), cmd(57603, "&Save\tCtrl+S"),
                          cmd(57604, "Save &As...")};
const Items kSetup = {cmd(32769, "Page Se&tup..."), cmd(57606, "P&rint Setup...")};
const Items kRecentExit = {M::command(57616, "Recent File", true), sep(),
                           cmd(57665, "E&xit\tAlt+F4")};

M viewMenu() {
    return M::submenu("&View", {cmd(59392, "&Toolbar"), cmd(59393, "&Status Bar")});
}

M windowMenu() {
    return M::submenu("&Window",
                      {cmd(57650, "&Cascade"), cmd(57651, "&Tile"), cmd(57649, "&Arrange Icons")});
}

M helpMenu() {
    return M::submenu("&Help", {cmd(57666, "&Index"), cmd(57667, "&Using Help"), sep(),
                                cmd(57664, "&About Ledgerly...")});
}

// The vCard and CSV commands of a kind's File menu.
const Items kContactExchange = {cmd(33100, "Export vCard..."), cmd(33101, "Import vCard..."),
                                cmd(33102, "Export CSV..."), cmd(33103, "Import CSV..."), sep()};
// The CSV commands of the glossary's File menu.
const Items kGlossaryCsv = {cmd(33104, "Export CSV..."), cmd(33105, "Import CSV..."), sep()};

// The File menu of a list kind around its "&Print" popup; exchange follows Export and Import.
M listFileMenu(const char* printText, Items printItems, bool exportImport, Items exchange = {}) {
    Items exim = exportImport ? Items{cmd(32774, "&Export File...\tCtrl+E"),
                                      cmd(32775, "&Import File...\tCtrl+I"), sep()}
                              : Items{};
    exim.insert(exim.end(), exchange.begin(), exchange.end());
    return M::submenu(
        "&File",
        concat({kNewOpen,
                kCloseSave,
                {sep()},
                exim,
                {M::submenu(printText, std::move(printItems)), cmd(57608, "Print Pre&view")},
                kSetup,
                {sep()},
                kRecentExit}));
}

}  // namespace

std::map<int, std::vector<MenuItemSpec>> buildMenus() {
    std::map<int, std::vector<MenuItemSpec>> menus;

    menus[1] = {M::submenu("&File", concat({kNewOpen, {sep()}, kSetup, {sep()}, kRecentExit})),
                viewMenu(), helpMenu()};

    menus[2] = {
        M::submenu("&File",
                   concat({kNewOpen,
                           kCloseSave,
                           {sep(), cmd(57607, "&Print...\tCtrl+P"), cmd(57608, "Print Pre&view")},
                           kSetup,
                           {sep()},
                           kRecentExit})),
        M::submenu("Data", {sep(), cmd(57636, "&Find..."), cmd(57640, "Find &Next\tF3"),
                            cmd(57641, "&Replace..."), sep(), cmd(57642, "Select &All"),
                            cmd(1006, "&Word Wrap"), sep(), cmd(1005, "Set Ta&b Stops..."),
                            cmd(1004, "Set &Font..."), cmd(32770, "Set &Printer Font..."),
                            cmd(104, "&Mirror Display Font")}),
        M::submenu("&Edit", {cmd(57643, "&Undo\tCtrl+Z"), sep(), cmd(57635, "Cu&t\tCtrl+X"),
                             cmd(57634, "&Copy\tCtrl+C"), cmd(57637, "&Paste\tCtrl+V"),
                             cmd(57632, "&Delete\tDel")}),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    menus[3] = {
        listFileMenu("&Print",
                     {cmd(32782, "Compact Directory\tCtrl+V"),
                      cmd(32783, "Expand Directory\tCtrl+X"), cmd(32779, "Labels\tCtrl+L"),
                      cmd(32780, "Envelopes\tCtrl+H"), cmd(32781, "Rolodex\tCtrl+R")},
                     true, kContactExchange),
        M::submenu("&Data", {cmd(32817, "&Preferences...\tCtrl+P"), sep(),
                             cmd(32818, "Set Printer &Font...\tCtrl+F"),
                             cmd(32785, "Set Dial &Settings...\tCtrl+D"), sep(),
                             cmd(32784, "&Merge...\tCtrl+M")}),
        M::submenu("Telephones", {cmd(32809, "Add...\tCtrl+A"), cmd(32810, "Delete\tCtrl+B"),
                                  cmd(32811, "Find...\tCtrl+C"), cmd(32812, "Show List\tCtrl+Z"),
                                  cmd(32820, "Edit...\tCtrl+U")}),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    menus[4] = {
        listFileMenu("&Print",
                     {cmd(32786, "Glossary\tCtrl+G"), cmd(32788, "Diskette Labels\tCtrl+L")}, true,
                     kGlossaryCsv),
        M::submenu("&Data", {cmd(32813, "&Preferences...\tCtrl+P"), sep(),
                             cmd(32814, "Set Printer &Font...\tCtrl+F"), sep(),
                             cmd(32784, "&Merge...\tCtrl+M")}),
        M::submenu("Glossaries", {cmd(32804, "Add...\tCtrl+A"), cmd(32805, "Delete\tCtrl+B"),
                                  cmd(32806, "Find...\tCtrl+C"), cmd(32807, "Show List\tCtrl+Z"),
                                  cmd(32819, "Edit...\tCtrl+U")}),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    menus[5] = {
        listFileMenu("&Print.",
                     {cmd(32789, "&Daily Format\tCtrl+D"), cmd(32790, "&Weekly Format\tCtrl+W"),
                      cmd(32791, "&Monthly Format\tCtrl+M"), cmd(32792, "&Yearly Format\tCtrl+Y")},
                     false),
        M::submenu("&Data", {cmd(32815, "&Preferences...\tCtrl+P"), sep(),
                             cmd(32816, "Set Printer &Font...\tCtrl+F")}),
        M::submenu("Calendar", {cmd(32794, "Previous\tCtrl+G"), cmd(32795, "Next\tCtrl+H"),
                                cmd(32796, "Today\tCtrl+T")}),
        M::submenu("Reminders", {cmd(32797, "Add...\tCtrl+A"), cmd(32798, "Delete \tCtrl+B"),
                                 cmd(32799, "Find...\tCtrl+C"), cmd(32821, "Edit...\tCtrl+U")}),
        M::submenu("ToDo ", {cmd(32800, "Add...\tCtrl+J"), cmd(32801, "Delete\tCtrl+K"),
                             cmd(32802, "Check\tCtrl+I")}),
        viewMenu(),
        windowMenu(),
        helpMenu()};

    return menus;
}

}  // namespace ledgerly
