/*
 * Supplies the program's version text, which is always "1.0".
 */
#include "app/placeholder.h"

namespace ledgerly {
QString versionString() { return QStringLiteral("1.0"); }
}  // namespace ledgerly
