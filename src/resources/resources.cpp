/*
 * Builds every resource table once, on the first call, into a function-local static. Later calls
 * return the same set by reference.
 */
#include "resources/resources.h"

#include "resources/command_table.h"

namespace ledgerly {

const ResourceSet& ledgerlyResources() {
    static const ResourceSet set = [] {
        ResourceSet r;
        r.strings = buildStringTable();
        r.menus = buildMenus();
        // Accelerators are derived from the finished menus, so the menus must be built first.
        r.accelerators = buildAccelerators(r.menus);
        r.toolbar.assign(toolbarSlots().begin(), toolbarSlots().end());
        r.toolbarIcon = toolbarIcon;
        r.icon = programIcon;
        for (const CommandSpec& c : commandTable()) {
            if (c.enabling == Enabling::Always) {
                r.alwaysEnabled.insert(c.id);
            }
        }
        return r;
    }();
    return set;
}

}  // namespace ledgerly
