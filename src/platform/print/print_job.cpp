/*
 * Drives a Printable's print steps across a PageSink and offers three ways in: printOn for a
 * configured printer, printToPdf for a file, and printWithDialog for File > Print. Each entry
 * calls preparePrinting first and returns a cancelled result when it refuses. runPrintJob then
 * opens the sink, runs the per-page steps, and finishes or aborts the sink, with PrintInfo
 * carrying the range, current page and rectangles between steps.
 */
#include "platform/print/print_job.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/print/printer_setup.h"

namespace ledgerly {

PrintResult runPrintJob(Printable& printable, PageSink& sink, PrintInfo& info) {
    PrintResult result;
    QString error;
    if (!sink.begin(error)) {
        return PrintResult::failure(error, 0);
    }
    auto pageRect = [&sink] { return Rect{0, 0, sink.dc().horzRes(), sink.dc().vertRes()}; };
    info.drawRect = pageRect();
    info.sheetRect = sink.sheetRect();
    printable.beginPrinting(sink.dc(), info);

    // Example: fromPage 0 with minPage 1 starts at page 1; toPage left at kUnknownLastPage with
    // maxPage 3 stops after page 3.
    const int first = std::max(info.fromPage, info.minPage);
    bool failed = false;
    for (info.currentPage = first;
         info.currentPage <= info.toPage && info.currentPage <= info.maxPage; ++info.currentPage) {
        info.continuePrinting = true;
        printable.prepareDC(sink.dc(), info);
        if (!info.continuePrinting) {
            break;
        }
        // The first page uses the page begin opened, so newPage only goes between printed pages.
        if (result.pagesPrinted > 0 && !sink.newPage(error)) {
            failed = true;
            break;
        }
        // Reset before every page so a drawRect that one printPage changed does not carry into the
        // next page.
        info.drawRect = pageRect();
        printable.printPage(sink.dc(), info);
        ++result.pagesPrinted;
    }
    // Runs on a failed page break too, before the sink is aborted.
    printable.endPrinting(sink.dc(), info);
    if (failed) {
        sink.abort();
        return PrintResult::failure(error, result.pagesPrinted);
    }
    if (!sink.finish(error)) {
        return PrintResult::failure(error, result.pagesPrinted);
    }
    return result;
}

PrintResult printOn(Printable& printable, QPrinter& printer, PrintInfo info) {
    if (!printable.preparePrinting(info)) {
        return PrintResult::cancelled();
    }
    PrinterPageSink sink(printer);
    return runPrintJob(printable, sink, info);
}

PrintResult printToPdf(Printable& printable, const QString& path, const PrinterSetup& setup) {
    QPrinter printer(QPrinter::HighResolution);
    setup.configure(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return printOn(printable, printer, PrintInfo{});
}

PrintResult printWithDialog(Printable& printable, const PrinterSetup& setup, QWidget* parent) {
    PrintInfo info;
    if (!printable.preparePrinting(info)) {
        return PrintResult::cancelled();
    }
    QPrinter printer(QPrinter::HighResolution);
    setup.configure(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // An unknown last page caps the dialog's range at 9999.
    dialog.setMinMax(info.minPage, info.lastPageKnown() ? info.maxPage : 9999);
    if (dialog.exec() != QDialog::Accepted) {
        return PrintResult::cancelled();
    }
    // Otherwise fromPage and toPage keep their defaults of 1 and kUnknownLastPage, so every page
    // the view reports prints.
    if (printer.printRange() == QPrinter::PageRange) {
        info.fromPage = printer.fromPage();
        info.toPage = printer.toPage();
    }
    PrinterPageSink sink(printer);
    return runPrintJob(printable, sink, info);
}

}  // namespace ledgerly
