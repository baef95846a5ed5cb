#pragma once
// One link of the command route (view, document, frame, application).
#include <QString>

namespace ledgerly {

// What the menus and the toolbar show for a command. A target that handles a command starts from
// the defaults (enabled, unchecked, menu text unchanged) and changes what it needs.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    QString text;  // empty: keep the menu item's own text
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; true when this target handles it (the route stops here).
    virtual bool onCommand(int id) {
        (void)id;
        return false;
    }
    // True when this target handles the command; then `state` says whether it is enabled/checked.
    // Must agree with onCommand: a target answering true here must handle the command there.
    virtual bool onUpdateCommand(int id, CommandState& state) {
        (void)id;
        (void)state;
        return false;
    }
};

}  // namespace ledgerly
