/*
 * Gathers what a glossary printout needs and prints a whole glossary into a PDF without a window.
 * glossaryPrintSettings copies the document's settings and reads the listed entries, and
 * preparePrinterForGlossary adjusts the current printer for labels. printGlossaryDocumentToPdf
 * opens the document, lists every record in preference order, builds the settings, releases the
 * working copy and hands a GlossaryPrintout to the PDF printer.
 */
#include "glossary/glossary_printing.h"

#include <QFileInfo>

#include "glossary/glossary_doc.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"

namespace ledgerly {

FileStatus glossaryPrintSettings(const CGlossaryDoc& doc, const QString& documentName,
                                 GlossaryTable& table, const std::vector<std::int32_t>& recNos,
                                 GlossaryPrintSettings& settings) {
    settings.header = doc.header();
    settings.sheet = doc.labelSheets().get(kDisketteSheet);
    settings.options = doc.optionString();
    settings.printFont = doc.header().printFont;
    settings.pageSetup = PageSetupValues::current();
    settings.documentName = documentName;
    settings.now = readClock();
    // The status of reading the entries is the whole result; every field above is set even when
    // the read fails.
    return table.readAll(recNos, settings.entries);
}

void preparePrinterForGlossary(const GlossaryPrintSettings& settings) {
    if (settings.header.printKind == GlossaryDocHeader::kPrintLabels) {
        useStockPaper(settings.sheet, PrinterSetup::current());
    }
}

bool printGlossaryDocumentToPdf(const QString& documentPath, const QString& pdfPath,
                                QString& error) {
    CGlossaryDoc doc;
    const FileStatus opened =
        doc.openDocumentFiles(documentPath.toStdString(), CListDoc::workingCopyCounter());
    if (!opened.ok()) {
        error = QString::fromStdString(opened.message);
        return false;
    }
    GlossaryTable table(doc, documentPath.toStdString());
    std::vector<std::int32_t> recNos;
    // A filter that accepts every record, so recNos receives all records in the list order the
    // options choose.
    FileStatus status = table.fillList([](std::string, std::int32_t) { return true; },
                                       std::string(), doc.optionString(), {}, &recNos);
    GlossaryPrintSettings settings;
    if (status.ok()) {
        status = glossaryPrintSettings(doc, QFileInfo(documentPath).absoluteFilePath(), table,
                                       recNos, settings);
    }
    // The working copy is released whether or not listing and reading succeeded; from here on only
    // settings is used.
    doc.releaseWorkingCopy();
    if (!status.ok()) {
        error = QString::fromStdString(status.message);
        return false;
    }
    preparePrinterForGlossary(settings);
    GlossaryPrintout printout(std::move(settings));
    const PrintResult result = printToPdf(printout, pdfPath, PrinterSetup::current());
    if (!result.ok()) {
        error = result.error();
        return false;
    }
    return true;
}

}  // namespace ledgerly
