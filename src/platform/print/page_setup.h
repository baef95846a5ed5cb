#pragma once
// The page set-up every printout's header and footer come from: the two texts with their codes
// ("&p" the page number, "&f" the document's file name) and the two time choices. Text,
// directory, glossary and calendar printouts all place them.
#include <QString>

#include "platform/calendar_dates.h"

namespace ledgerly {

enum class TimeChoice { FileTime = 0, SystemTime = 1 };

struct PageSetupValues {
    QString header = QStringLiteral("File: &f");
    QString footer = QStringLiteral("Page: &p");
    int headerTime = 0;  // a TimeChoice
    int footerTime = 0;

    bool operator==(const PageSetupValues&) const = default;

    // The program's one page set-up: read from the settings file at start, changed by the page
    // set-up dialog, used by every printout that starts afterwards.
    static PageSetupValues& current();
};

// Replaces the first "&p" by the page number, then the first "&f" of the result by the file name
// (the document's path, or its title when it was never saved; empty when it has neither). The
// codes are case-sensitive; any other text, a second code included, stays as typed.
QString expandHeaderFooter(const QString& text, const QString& fileName, int page);

// The time printed with a header or footer. "File Time" with a name holding a "." (a document
// saved to a file) gives the file's last-modification time in local time; otherwise, or when the
// file's status cannot be read, the clock's reading `now`.
ClockReading chooseTime(int choice, const QString& documentName, const ClockReading& now);

}  // namespace ledgerly
