/*
 * Declares versionString, the function that returns the program's version text.
 */
#pragma once
#include <QString>

namespace ledgerly {
QString versionString();
}
