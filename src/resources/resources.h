#pragma once
// The program's resource tables: menus 1 to 5, accelerator tables 1, 3, 4 and 5, the string
// table, the toolbar's seventeen slots, the toolbar images and icons 1 to 5 (drawn in code), and
// the help pages (":/help/*.html" in the resource file, and the index of commands). Everything
// about a command comes from the command table (command_table.h).
#include "platform/resource_set.h"
#include "resources/resource_ids.h"

namespace ledgerly {

const ResourceSet& ledgerlyResources();

// Table builders (one file each).
std::map<int, QString> buildStringTable();
std::map<int, std::vector<MenuItemSpec>> buildMenus();
std::map<int, std::vector<AccelSpec>> buildAccelerators(
    const std::map<int, std::vector<MenuItemSpec>>& menus);
QIcon toolbarIcon(int commandId);
QIcon programIcon(int iconId);
// Icon `iconId` painted at `size` pixels (the About box enlarges icon 1).
QPixmap programIconPixmap(int iconId, int size);
// Registers the help pages (":/help/...") of this static library; call once at start.
void initResources();

}  // namespace ledgerly
