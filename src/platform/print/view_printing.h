#pragma once
// The framework's print commands for any view: Print (57607) with the print dialog, Print Preview
// (57608), printing into a PDF file, and Print Setup (57606). They run the view's print steps.
#include <QString>
#include <functional>

#include "platform/print/print_job.h"
#include "platform/print/printable.h"
#include "platform/view_printable.h"

class QPrinter;
class QWidget;

namespace ledgerly {

class View;

class ViewPrinting {
public:
    // File > Print: the print dialog, then the job; a failure is told in a message box.
    static PrintResult print(View& view);
    // File > Print Preview: the preview window, modal; its Print button prints.
    static void preview(View& view);
    // Prints every page of the view into a PDF file; a failure is told in a message box.
    static PrintResult printToPdf(View& view, const QString& path);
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
