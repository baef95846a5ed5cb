/*
 * Prints a text file to PDF without a window. It reads the file, fills print settings from the
 * program-wide text defaults and page set-up, and runs a TextPrintout through printToPdf. A read
 * failure is reported with the PrintTo message, which names the file; a print failure passes on
 * the print result's own message.
 */
#include "text/print_to_pdf.h"

#include <QFileInfo>

#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "text/text_defaults.h"
#include "text/text_file.h"
#include "text/text_printout.h"

namespace ledgerly {

bool printTextDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error) {
    TextFileContent content;
    if (const Status st = readTextFile(documentPath, content); !st.ok()) {
        error = textFileMessage(st, TextFileStep::PrintTo, documentPath);
        return false;
    }
    // No view exists here, so the fonts, tab stops and word wrap come from the program-wide
    // defaults rather than from a window.
    const TextDefaults& defaults = TextDefaults::current();
    const PrinterSetup& setup = PrinterSetup::current();
    TextPrintSettings s;
    s.text = content.text;
    s.font = defaults.printerFont;
    s.displayFont = defaults.displayFont;
    s.tabStops = defaults.tabStops;
    s.wordWrap = defaults.wordWrap;
    s.pageSetup = PageSetupValues::current();
    // The absolute path is the document name that the header and footer expansion receives.
    s.documentName = QFileInfo(documentPath).absoluteFilePath();
    TextPrintout printout(s);
    const PrintResult result = printToPdf(printout, pdfPath, setup);
    if (!result.ok()) {
        error = result.error();
        return false;
    }
    return true;
}

}  // namespace ledgerly
