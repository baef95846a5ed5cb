/*
 * Runs a view's print commands by wrapping the view in a ViewPrintable and driving it through the
 * print dialog, the preview window or PDF output. print prepares the view, configures a QPrinter
 * from the current printer setup, lets the dialog or a test answerer pick the range, then hands
 * the printer and PrintInfo to the print job. preview may end in a call to print. print and
 * printToPdf report a failed result in a message box. The two test seams are process-wide function
 * objects held in function-local statics.
 */
#include "platform/print/view_printing.h"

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
#include "platform/view.h"

namespace ledgerly {

namespace {

// Built on first use and shared by every call; an empty function means the real dialog is shown.
ViewPrinting::DialogAnswerer& dialogAnswerer() {
    static ViewPrinting::DialogAnswerer answerer;
    return answerer;
}

ViewPrinting::PreviewWatcher& previewWatcher() {
    static ViewPrinting::PreviewWatcher watcher;
    return watcher;
}

// Only a failure is shown; a cancelled job returns quietly.
void tellFailure(const PrintResult& result) {
    if (result.status == PrintResult::Status::Failed) {
        MessageBox::show(result.error, MessageBox::Ok, MessageBox::Warning);
    }
}

// The PDF file the print dialog suggests for the built-in printer: beside a saved document with
// ".pdf" in place of its extension, or in the home folder under the document's title.
QString suggestedPdfName(View& view) {
    // For example "/data/books/q3.ledger" gives "/data/books/q3.pdf"; an unsaved document falls
    // through to its title.
    const Document* doc = view.document();
    if (doc != nullptr && !doc->pathName().isEmpty()) {
        const QFileInfo info(doc->pathName());
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString title = doc != nullptr ? doc->title() : QString();
    // Characters that cannot stand in a file name become "_", so a title "A/B: C" gives "A_B_
    // C.pdf".
    title.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (title.trimmed().isEmpty()) {
        title = QStringLiteral("printout");
    }
    return QDir::home().filePath(title + QStringLiteral(".pdf"));
}

}  // namespace

ViewPrinting::DialogAnswerer ViewPrinting::setDialogAnswerer(DialogAnswerer answerer) {
    return std::exchange(dialogAnswerer(), std::move(answerer));
}

ViewPrinting::PreviewWatcher ViewPrinting::setPreviewWatcher(PreviewWatcher watcher) {
    return std::exchange(previewWatcher(), std::move(watcher));
}

PrintResult ViewPrinting::print(View& view) {
    ViewPrintable printable(view);
    PrintInfo info;
    if (!printable.preparePrinting(info)) {
        return {PrintResult::Status::Cancelled, {}, 0};
    }
    QPrinter printer(QPrinter::HighResolution);
    PrinterSetup::current().configure(printer);
    // A file name already set by the printer setup is kept.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        printer.setOutputFileName(suggestedPdfName(view));
    }
    bool accepted = false;
    if (dialogAnswerer()) {
        accepted = dialogAnswerer()(printer, info);
    } else {
        QPrintDialog dialog(&printer, view.window());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // When the view has not set its last page, 9999 serves as the dialog's upper bound.
        dialog.setMinMax(info.minPage, info.lastPageKnown() ? info.maxPage : 9999);
        accepted = dialog.exec() == QDialog::Accepted;
        // Without a chosen range, info keeps the pages the view set in preparePrinting.
        if (accepted && printer.printRange() == QPrinter::PageRange) {
            info.fromPage = printer.fromPage();
            info.toPage = printer.toPage();
        }
    }
    if (!accepted) {
        return {PrintResult::Status::Cancelled, {}, 0};
    }
    PrinterPageSink sink(printer);
    const PrintResult result = runPrintJob(printable, sink, info);
    tellFailure(result);
    return result;
}

void ViewPrinting::preview(View& view) {
    ViewPrintable printable(view);
    PreviewWindow window(printable, PrinterSetup::current(), view.window());
    if (!window.start()) {
        return;
    }
    bool printAfter = false;
    // The request only sets a flag; print runs after the preview window is finished, so the print
    // dialog never opens over it.
    QObject::connect(&window, &PreviewWindow::printRequested, [&printAfter] { printAfter = true; });
    if (previewWatcher()) {
        previewWatcher()(window);
    } else {
        window.exec();
    }
    // Closes the window even when a test watcher returned without closing it.
    window.done(QDialog::Rejected);
    if (printAfter) {
        print(view);
    }
}

PrintResult ViewPrinting::printToPdf(View& view, const QString& path) {
    ViewPrintable printable(view);
    const PrintResult result = ledgerly::printToPdf(printable, path, PrinterSetup::current());
    tellFailure(result);
    return result;
}

void ViewPrinting::printSetup(QWidget* parent) {
    PrintSetupDialog::run(parent);
}

}  // namespace ledgerly
