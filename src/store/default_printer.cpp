/*
 * Fills a DefaultPrinter from the program's printer set-up, failing its status when a named
 * printer gives no valid QPrinter or when the set-up reports no positive resolution.
 */
#include "store/default_printer.h"

#include <QPrinter>

#include "platform/print/printer_setup.h"

namespace ledgerly {

DefaultPrinter queryDefaultPrinter() {
    DefaultPrinter result;
    const PrinterSetup& setup = PrinterSetup::current();
    if (!setup.usesBuiltInPrinter()) {
        result.name = setup.printerName();
        QPrinter printer(QPrinter::HighResolution);
        setup.configure(printer);
        if (!printer.isValid()) {
            result.status = FileStatus::error(FileStatus::Code::IoError, kNoPrinterDefaultsMessage);
            return result;
        }
    }
    // The built-in printer skips the QPrinter check, but both paths need a positive resolution
    // here.
    int dpi = setup.resolution();
    if (dpi <= 0) {
        result.status = FileStatus::error(FileStatus::Code::IoError, kNoPrinterContextMessage);
        return result;
    }
    result.dotsPerInchY = dpi;
    return result;
}

}  // namespace ledgerly
