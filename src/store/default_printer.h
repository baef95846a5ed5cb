#pragma once
// The printer a new list document takes its font heights from: the program's printer set-up,
// which is the system's default printer, or when there is none the built-in PDF printer at 300
// dots per inch.
#include <QString>

#include "store/file_system.h"

namespace ledgerly {

inline constexpr const char* kNoPrinterDefaultsMessage = "Cannot get printer device defaults.";
inline constexpr const char* kNoPrinterContextMessage = "Cannot get printer device context.";

struct DefaultPrinter {
    FileStatus status;     // failing with one of the two messages above
    QString name;          // empty for the built-in PDF printer
    int dotsPerInchY = 0;  // LOGPIXELSY of the printer
};

DefaultPrinter queryDefaultPrinter();

}  // namespace ledgerly
