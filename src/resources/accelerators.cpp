// Accelerator tables 1 (frame and text windows), 3, 4 and 5, built from the menus: a key a menu
// shows beside a command runs what the menu says (or the command the table names for the key),
// and the keys no menu shows come from the command table. Ctrl+F4 closes a window and Alt+F4
// exits, as the menus show.
#include <algorithm>

#include "resources/command_table.h"
#include "resources/resources.h"

namespace ledgerly {

namespace {

using Table = std::vector<AccelSpec>;

// Whose keys go to which table: text windows use the frame's (their kind says so).
constexpr std::pair<int, int> kTableOfMenu[] = {
    {res::MainFrameId, res::MainFrameId},           {res::TextKindId, res::MainFrameId},
    {res::TelephonesKindId, res::TelephonesKindId}, {res::GlossariesKindId, res::GlossariesKindId},
    {res::RemindersKindId, res::RemindersKindId},
};

// Adds the binding unless the table has it already; a key bound to two commands stays twice, for
// the resources test to find.
void addKey(Table& table, const QKeySequence& key, int id) {
    const bool known = std::any_of(table.begin(), table.end(),
                                   [&](const AccelSpec& a) { return a.key == key && a.id == id; });
    if (!known) {
        table.push_back(AccelSpec{key, id});
    }
}

void bindMenuKeys(Table& table, const std::vector<MenuItemSpec>& items) {
    for (const MenuItemSpec& m : items) {
        bindMenuKeys(table, m.popup);
        const CommandSpec* c = m.isPopup() ? nullptr : findCommand(m.id);
        if (c != nullptr && c->key != nullptr && !c->keyShownOnly) {
            addKey(table, m.shortcut, c->keySends != 0 ? c->keySends : c->id);
        }
    }
}

}  // namespace

std::map<int, std::vector<AccelSpec>> buildAccelerators(
    const std::map<int, std::vector<MenuItemSpec>>& menus) {
    std::map<int, std::vector<AccelSpec>> tables;
    for (const auto& [menuId, tableId] : kTableOfMenu) {
        if (auto it = menus.find(menuId); it != menus.end()) {
            bindMenuKeys(tables[tableId], it->second);
        }
    }
    for (auto& [tableId, table] : tables) {
        for (const KeySpec& k : keysNoMenuShows()) {
            if (k.onlyTable == 0 || k.onlyTable == tableId) {
                addKey(table, QKeySequence(QString::fromLatin1(k.key)), k.id);
            }
        }
    }
    return tables;
}

}  // namespace ledgerly
