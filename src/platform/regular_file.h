#pragma once
// Reading a whole file that a user or the system names (settings, texts): only a regular file
// is read, so a FIFO or a device named in its place fails at once instead of blocking or
// reading without end, and a file larger than the caller's limit is not read at all.
#include <QByteArray>
#include <QString>

namespace ledgerly {

enum class FileRead { Ok, Missing, NotRegular, TooLarge, Failed };

FileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray* out);

}  // namespace ledgerly
