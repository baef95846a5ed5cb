/*
 * Builds the settings a phone printout needs from an open directory, and prints a whole directory
 * into a PDF without a window. printPhoneDocumentToPdf opens the document's working copy and fills
 * the list through PhoneTable::fillList to get the lines and record numbers in list order. It
 * hands them to phonePrintSettings and releases the working copy. It then prints with the printer
 * set-up from printerForMode. phoneSheetKind picks which stored label sheet the settings carry.
 */
#include "phones/phone_printing.h"

#include <QFileInfo>
#include <algorithm>

#include "phones/phone_doc.h"
#include "phones/phone_list_line.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"

namespace ledgerly {

FileStatus phonePrintSettings(const CPhoneDoc& doc, const QString& documentName, PhoneTable& table,
                              const std::vector<std::int32_t>& recNos,
                              const std::vector<QString>& lines, PhonePrintSettings& settings) {
    settings.header = doc.header();
    settings.sheet = doc.labelSheets().get(phoneSheetKind(doc.header().printMode));
    settings.options = doc.optionString();
    settings.printerFont = doc.header().printerFont;
    settings.returnAddressFont = doc.header().returnAddressFont;
    settings.pageSetup = PageSetupValues::current();
    settings.documentName = documentName;
    settings.now = readClock();
    // Cleared first so reused settings keep no earlier names; a line without a TAB gives its whole
    // text as the name.
    settings.names.clear();
    for (const QString& line : lines) {
        settings.names.push_back(line.section(QLatin1Char('\t'), 0, 0));
    }
    // Entries come back in the order of recNos; readAll clears them on failure, so the caller must
    // check the returned status.
    return table.readAll(recNos, settings.entries);
}

std::string phoneSheetKind(int mode) {
    switch (mode) {
        case PhonePrintout::Labels:
            return "labels";
        case PhonePrintout::Rolodex:
            return "rolodex";
        default:
            return {};
    }
}

PrinterSetup printerForMode(int mode, const LabelSheet& sheet) {
    // A copy is changed, so the program's printer keeps its own orientation and paper.
    PrinterSetup setup = PrinterSetup::current();
    if (mode == PhonePrintout::Envelopes) {
        setup.setOrientation(QPageLayout::Landscape);
    }
    useStockPaper(sheet, setup);
    return setup;
}

bool printPhoneDocumentToPdf(const QString& documentPath, const QString& pdfPath, QString& error) {
    CPhoneDoc doc;
    const FileStatus opened =
        doc.openDocumentFiles(documentPath.toStdString(), CListDoc::workingCopyCounter());
    if (!opened.ok()) {
        error = QString::fromStdString(opened.message);
        return false;
    }
    PhoneTable table(doc, documentPath.toStdString());
    std::vector<QString> lines;
    std::vector<std::int32_t> recNos;
    FileStatus status = table.fillList(
        [&lines](std::string line, std::int32_t) {
            lines.push_back(QString::fromStdString(line));
            return true;
        },
        std::string(), doc.optionString(), {}, &recNos);
    if (status.ok() && !phoneListAscending(doc.optionString())) {
        // The scan gives a Z-to-A list's lines in A-to-Z order (its record numbers come
        // reversed); the list shows them reversed.
        std::reverse(lines.begin(), lines.end());
    }
    PhonePrintSettings settings;
    if (status.ok()) {
        status = phonePrintSettings(doc, QFileInfo(documentPath).absoluteFilePath(), table, recNos,
                                    lines, settings);
    }
    // Released before the status check, so the working copy is removed on the failing paths as
    // well as the good one.
    doc.releaseWorkingCopy();
    if (!status.ok()) {
        error = QString::fromStdString(status.message);
        return false;
    }
    // Computed before the move on the next line, because settings is left moved-from once the
    // printout owns it.
    const PrinterSetup setup = printerForMode(settings.header.printMode, settings.sheet);
    PhonePrintout printout(std::move(settings));
    const PrintResult result = printToPdf(printout, pdfPath, setup);
    if (!result.ok()) {
        error = result.error();
        return false;
    }
    return true;
}

}  // namespace ledgerly
