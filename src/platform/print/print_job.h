#pragma once
// Runs a view's print steps over a page sink: the printer, a PDF file or recorded pages.
#include <QString>

#include "engine/status.h"
#include "platform/print/page_sink.h"
#include "platform/print/printable.h"

class QPrinter;
class QWidget;

namespace ledgerly {

class PrinterSetup;

// A print job's status (Ok once printed, Cancelled, or IoError with the message for the user)
// and the pages it printed.
struct PrintResult {
    Status status;
    int pagesPrinted = 0;

    bool ok() const { return status.ok(); }
    bool failed() const { return !status.ok() && !status.cancelled(); }
    QString error() const { return QString::fromStdString(status.message); }

    static PrintResult failure(const QString& message, int pagesPrinted) {
        return {Status::ioError(message.toStdString()), pagesPrinted};
    }
    static PrintResult cancelled() { return {Status::cancelled({}), 0}; }
};

// Prints pages info.fromPage to info.toPage (clipped to the document's pages as the view reports
// them) after preparePrinting has been called by the caller. endPrinting always runs once
// beginPrinting has.
PrintResult runPrintJob(Printable& printable, PageSink& sink, PrintInfo& info);

// The whole job on a configured printer, preparePrinting included.
PrintResult printOn(Printable& printable, QPrinter& printer, PrintInfo info);

// Prints every page into a PDF file with the current printer set-up's paper and orientation, at
// the printer's resolution (300 dpi for the built-in PDF printer).
PrintResult printToPdf(Printable& printable, const QString& path, const PrinterSetup& setup);

// The File > Print command: preparePrinting, the print dialog (printer, PDF file, page range),
// then the job. Failures are returned for the caller to show.
PrintResult printWithDialog(Printable& printable, const PrinterSetup& setup, QWidget* parent);

}  // namespace ledgerly
