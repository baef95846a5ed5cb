#pragma once
// The program's commands, each declared once: id, menu text, shortcut, status prompt, toolbar
// image and the enabling rule where it does not depend on the window. The menus, the accelerator
// tables, the prompts of the string table, the toolbar and the help index of commands are all
// built from this table; a menu or a toolbar slot names a command by its id and nothing more.
#include <span>

#include "platform/command_ids.h"
#include "resources/resource_ids.h"

class QPainter;

namespace ledgerly {

// Draws a toolbar image on a 16 x 16 grid (the painter is already scaled to the size asked).
using ToolbarImage = void (*)(QPainter&);

enum class Enabling {
    Asked,   // the active view, its document, the frame and the program are asked, in that order
    Always,  // enabled in every window, with or without a document; the program runs it
    Grayed,  // a placeholder line that never runs (the "Recent File" line of an empty list)
};

struct CommandSpec {
    int id = 0;
    // Menu text with "&" before its Alt letter; nullptr when no menu shows the command.
    const char* text = nullptr;
    // The key a menu shows beside the text. It is bound in the accelerator table of every window
    // whose menu shows it, to this command or, when `keySends` is set, to that one.
    const char* key = nullptr;
    int keySends = 0;
    // The menu shows the key but no table binds it: the focused control takes the key itself.
    bool keyShownOnly = false;
    // The status-line prompt; after a "\n", the toolbar button's tip.
    const char* prompt = nullptr;
    ToolbarImage image = nullptr;
    Enabling enabling = Enabling::Asked;
    // What the help index of commands says (HTML); nullptr: the prompt.
    const char* help = nullptr;
};

// A key no menu shows, bound in every accelerator table or, with `onlyTable`, in that one.
struct KeySpec {
    const char* key;
    int id;
    int onlyTable = 0;
};

std::span<const CommandSpec> commandTable();
// The command of `id`, or nullptr when the table has none.
const CommandSpec* findCommand(int id);
std::span<const KeySpec> keysNoMenuShows();
// The toolbar's slots from left to right; 0 is a separator.
std::span<const int> toolbarSlots();

}  // namespace ledgerly
