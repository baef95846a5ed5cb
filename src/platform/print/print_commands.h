#pragma once
// The framework's print commands: Print (57607) with the print dialog, Print Preview (57608),
// printing into a PDF file, and Print Setup (57606). A view hands them the Printable of its
// current printout and the document it shows (which names the PDF the print dialog suggests).
#include <QString>
#include <functional>

#include "platform/print/print_job.h"
#include "platform/print/printable.h"
#include "platform/print/printer_setup.h"

class QPrinter;
class QWidget;

namespace ledgerly {

class Document;

class PrintCommands {
public:
    // File > Print: the print dialog, then the job; a failure is told in a message box. A job
    // that needs other settings than the program's printer (an envelope in landscape) passes a
    // changed copy of them; the program's printer stays as it was.
    static PrintResult print(Printable& printable, const Document* document, QWidget* parent,
                             const PrinterSetup& setup = PrinterSetup::current());
    // File > Print Preview: the preview window, modal; its Print button prints the same printable
    // with the same settings.
    static void preview(Printable& printable, const Document* document, QWidget* parent,
                        const PrinterSetup& setup = PrinterSetup::current());
    // File > Print Setup.
    static void printSetup(QWidget* parent);

    // The print dialog seam: tests answer it without a window. The answerer fills the printer
    // (output file, range) and returns false to cancel.
    using DialogAnswerer = std::function<bool(QPrinter& printer, PrintInfo& info)>;
    static DialogAnswerer setDialogAnswerer(DialogAnswerer answerer);
    // The preview seam: tests get the open preview window (before it is shown modally) and may
    // close it; without one the window runs modally.
    using PreviewWatcher = std::function<void(class PreviewWindow& window)>;
    static PreviewWatcher setPreviewWatcher(PreviewWatcher watcher);
};

}  // namespace ledgerly
