/*
 * Reads a whole file through the engine's environment, checks its size before reading and maps
 * open errors to FileRead values.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <QFile>
#include <cerrno>

#include "engine/engine.h"

namespace ledgerly {

FileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray* out) {
    out->clear();
    engine::Env* env = engine::Env::standard();
    int fd = env->open(QFile::encodeName(path).toStdString(), O_RDONLY);
    if (fd < 0) {
        // errno is read right after the failed open, before another call can change it.
        if (errno == ENOENT) {
            return FileRead::Missing;
        }
        return errno == engine::kNotRegularFile || errno == EISDIR ? FileRead::NotRegular
                                                                   : FileRead::Failed;
    }
    FileRead result = FileRead::Ok;
    off_t size = 0;
    if (!env->fileSize(fd, &size)) {
        result = FileRead::Failed;
    } else if (size > maxBytes) {
        result = FileRead::TooLarge;
    } else {
        out->resize(static_cast<qsizetype>(size));
        // A file that shrank meanwhile gives what is there.
        ssize_t got = env->readUpTo(fd, out->data(), static_cast<size_t>(size), 0);
        if (got < 0) {
            // Cleared rather than left as a buffer of the old size with unread bytes.
            out->clear();
            result = FileRead::Failed;
        } else {
            out->resize(static_cast<qsizetype>(got));
        }
    }
    // The descriptor is closed on every path once the open has succeeded.
    env->close(fd);
    return result;
}

}  // namespace ledgerly
