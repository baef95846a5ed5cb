#pragma once
// The help page of commands (":/help/commands.html" as the help window shows it), built from the
// menus and the command table: one entry per command, anchored by its id, which is where context
// help on a menu item or a toolbar button leads.
#include <QString>

namespace ledgerly {

// The page's name among the help pages.
inline constexpr const char* kCommandHelpPage = "commands";

QString commandHelpPage();

}  // namespace ledgerly
