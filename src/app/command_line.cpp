/*
 * Decides which document paths the command-line arguments name, joining them into one path unless
 * each argument alone names a file.
 */
#include "app/command_line.h"

#include <QFileInfo>
#include <algorithm>

namespace ledgerly {

QStringList documentArguments(const QStringList& args) {
    if (args.isEmpty()) {
        return {};
    }
    const QString whole = args.join(QLatin1Char(' '));
    const auto isFile = [](const QString& path) { return QFileInfo(path).isFile(); };
    if (args.size() > 1 && !isFile(whole) && std::all_of(args.begin(), args.end(), isFile)) {
        return args;
    }
    return {whole};
}

}  // namespace ledgerly
