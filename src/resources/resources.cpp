#include "resources/resources.h"

namespace ledgerly {

const ResourceSet& ledgerlyResources() {
    static const ResourceSet set = [] {
        ResourceSet r;
        r.strings = buildStringTable();
        r.menus = buildMenus();
        r.accelerators = buildAccelerators();
        // Seventeen slots; 0 is a separator.
        r.toolbar = {57600, 57601, 57603, 0,     32773, 1004, 32785, 32784, 0,
                     32782, 32783, 32779, 32780, 32781, 0,    57664, 57668};
        r.toolbarIcon = toolbarIcon;
        r.icon = programIcon;
        return r;
    }();
    return set;
}

}  // namespace ledgerly
