#pragma once
// The documents named on the program's command line.
#include <QStringList>

namespace ledgerly {

// The whole line is one path, as a path with blanks may come unquoted; only when it names no
// file and every argument names an existing file (a file manager opening several documents at
// once) is each argument a document of its own. No arguments: no document.
QStringList documentArguments(const QStringList& args);

}  // namespace ledgerly
