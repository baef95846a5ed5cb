/*
 * Expands the header and footer codes, picks the time printed with them, and holds the program's
 * single page set-up as a function-local static made on first use.
 */
#include "platform/print/page_setup.h"

#include <sys/stat.h>

namespace ledgerly {

namespace {

QString replaceFirst(const QString& text, QLatin1String code, const QString& by) {
    const qsizetype at = text.indexOf(code);
    if (at < 0) {
        return text;
    }
    return text.left(at) + by + text.mid(at + code.size());
}

}  // namespace

PageSetupValues& PageSetupValues::current() {
    static PageSetupValues values;
    return values;
}

QString expandHeaderFooter(const QString& text, const QString& fileName, int page) {
    // The page code is replaced before the file name, so an "&p" inside the inserted file name
    // stays as typed. For example, "Page &p" with page 3 gives "Page 3".
    const QString withPage = replaceFirst(text, QLatin1String("&p"), QString::number(page));
    return replaceFirst(withPage, QLatin1String("&f"), fileName);
}

ClockReading chooseTime(int choice, const QString& documentName, const ClockReading& now) {
    if (choice != static_cast<int>(TimeChoice::FileTime) ||
        !documentName.contains(QLatin1Char('.'))) {
        return now;
    }
    struct stat st {};
    if (::stat(documentName.toLocal8Bit().constData(), &st) != 0) {
        return now;
    }
    return localTimeOf(st.st_mtime);
}

}  // namespace ledgerly
