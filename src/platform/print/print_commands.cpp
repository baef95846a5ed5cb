/*
 * Runs the print, preview and print set-up commands. print lets the view prepare, configures a
 * QPrinter from the setup, and asks a print dialog unless a dialog answerer is installed. It then
 * runs the job through a PrinterPageSink and reports any failure in a message box. preview runs a
 * PreviewWindow modally, unless a preview watcher takes over, and calls print afterwards when the
 * preview asked for it. Both hooks are process-wide; their setters return the previous hook.
 */
#include "platform/print/print_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_setup.h"

namespace ledgerly {

namespace {

PrintCommands::DialogAnswerer& dialogAnswerer() {
    static PrintCommands::DialogAnswerer answerer;
    return answerer;
}

PrintCommands::PreviewWatcher& previewWatcher() {
    static PrintCommands::PreviewWatcher watcher;
    return watcher;
}

void tellFailure(const PrintResult& result) {
    if (result.failed()) {
        MessageBox::show(result.error(), MessageBox::Ok, MessageBox::Warning);
    }
}

// The PDF file the print dialog suggests for the built-in printer: beside a saved document with
// ".pdf" in place of its extension, or in the home folder under the document's title.
QString suggestedPdfName(const Document* doc) {
    // For example, "/docs/report.v2.txt" gives "/docs/report.v2.pdf": only the last extension is
    // replaced.
    if (doc != nullptr && !doc->pathName().isEmpty()) {
        const QFileInfo info(doc->pathName());
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString title = doc != nullptr ? doc->title() : QString();
    // Characters not allowed in file names become "_". A title that is then empty or only spaces
    // becomes "printout".
    title.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (title.trimmed().isEmpty()) {
        title = QStringLiteral("printout");
    }
    return QDir::home().filePath(title + QStringLiteral(".pdf"));
}

}  // namespace

PrintCommands::DialogAnswerer PrintCommands::setDialogAnswerer(DialogAnswerer answerer) {
    return std::exchange(dialogAnswerer(), std::move(answerer));
}

PrintCommands::PreviewWatcher PrintCommands::setPreviewWatcher(PreviewWatcher watcher) {
    return std::exchange(previewWatcher(), std::move(watcher));
}

PrintResult PrintCommands::print(Printable& printable, const Document* document, QWidget* parent,
                                 const PrinterSetup& setup) {
    PrintInfo info;
    if (!printable.preparePrinting(info)) {
        return PrintResult::cancelled();
    }
    QPrinter printer(QPrinter::HighResolution);
    setup.configure(printer);
    // A file name the setup already set is kept.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        printer.setOutputFileName(suggestedPdfName(document));
    }
    bool accepted = false;
    if (dialogAnswerer()) {
        accepted = dialogAnswerer()(printer, info);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // When the last page is unknown, the dialog allows pages up to 9999.
        dialog.setMinMax(info.minPage, info.lastPageKnown() ? info.maxPage : 9999);
        accepted = dialog.exec() == QDialog::Accepted;
        // Only an explicit page range fills fromPage and toPage; an answerer gets info and may set
        // them itself.
        if (accepted && printer.printRange() == QPrinter::PageRange) {
            info.fromPage = printer.fromPage();
            info.toPage = printer.toPage();
        }
    }
    if (!accepted) {
        return PrintResult::cancelled();
    }
    PrinterPageSink sink(printer);
    const PrintResult result = runPrintJob(printable, sink, info);
    tellFailure(result);
    return result;
}

void PrintCommands::preview(Printable& printable, const Document* document, QWidget* parent,
                            const PrinterSetup& setup) {
    PreviewWindow window(printable, setup, parent);
    if (!window.start()) {
        return;
    }
    bool printAfter = false;
    QObject::connect(&window, &PreviewWindow::printRequested, [&printAfter] { printAfter = true; });
    if (previewWatcher()) {
        previewWatcher()(window);
    } else {
        window.exec();
    }
    // Also called after a normal close. done ends the job only once, so endPrinting has run before
    // print starts its own job.
    window.done(QDialog::Rejected);
    if (printAfter) {
        print(printable, document, parent, setup);
    }
}

void PrintCommands::printSetup(QWidget* parent) {
    PrintSetupDialog::run(parent);
}

}  // namespace ledgerly
