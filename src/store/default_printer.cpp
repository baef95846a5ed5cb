#include "store/default_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ledgerly {

DefaultPrinter queryDefaultPrinter() {
    DefaultPrinter result;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (!info.isNull()) {
        printer.setPrinterName(info.printerName());
    }
    if (info.isNull() || !printer.isValid()) {
        printer.setPrinterName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kBuiltInPrinterDpi);
    } else {
        result.name = info.printerName();
    }
    if (!printer.isValid()) {
        result.error = kNoPrinterDefaultsMessage;
        return result;
    }
    int dpi = printer.resolution();
    if (dpi <= 0) {
        result.error = kNoPrinterContextMessage;
        return result;
    }
    result.ok = true;
    result.dotsPerInchY = dpi;
    return result;
}

}  // namespace ledgerly
