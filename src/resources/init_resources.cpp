#include <QtCore/qglobal.h>

#include "resources/resources.h"

// Outside any namespace: the resource file's initialiser is a global function.
static void initHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace ledgerly {

void initResources() {
    initHelpResources();
}

}  // namespace ledgerly
