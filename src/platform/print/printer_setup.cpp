/*
 * Implements the program-wide printer set-up and turns it into QPrinter settings and device-unit
 * geometry. The queries first ask usesBuiltInPrinter: for the built-in PDF printer they compute
 * from 300 dpi and quarter-inch margins, otherwise they configure a temporary high-resolution
 * QPrinter and read it back.
 */
#include "platform/print/printer_setup.h"

#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace ledgerly {

PrinterSetup& PrinterSetup::current() {
    // Created on first use and kept until the program ends.
    static PrinterSetup setup;
    return setup;
}

QString PrinterSetup::builtInName() {
    return QStringLiteral("PDF printer (built-in)");
}

QStringList PrinterSetup::printerNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) {
        names << builtInName();
    }
    return names;
}

bool PrinterSetup::usesBuiltInPrinter() const {
    if (printerName_ == builtInName()) {
        return true;
    }
    const QStringList system = QPrinterInfo::availablePrinterNames();
    // An empty name means the default printer, which exists only when the system lists some
    // printer.
    if (printerName_.isEmpty()) {
        return system.isEmpty();
    }
    // A named printer that has gone from the system falls back to the built-in one.
    return !system.contains(printerName_);
}

int PrinterSetup::resolution() const {
    if (usesBuiltInPrinter()) {
        return kBuiltInDpi;
    }
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    return printer.resolution();
}

void PrinterSetup::configure(QPrinter& printer) const {
    if (usesBuiltInPrinter()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kBuiltInDpi);
    } else if (!printerName_.isEmpty()) {
        printer.setPrinterName(printerName_);
    }
    printer.setFullPage(false);
    QPageLayout layout(QPageSize(paper_), orientation_, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
    if (usesBuiltInPrinter()) {
        printer.setPageLayout(layout);
    } else {
        printer.setPageSize(QPageSize(paper_));
        printer.setPageOrientation(orientation_);
    }
}

QRect PrinterSetup::paintRect() const {
    if (usesBuiltInPrinter()) {
        const QPageLayout layout(QPageSize(paper_), orientation_, QMarginsF(0.25, 0.25, 0.25, 0.25),
                                 QPageLayout::Inch);
        // Example: Letter portrait is 2550 × 3300 dots at 300 dpi; less 75 dots on each side the
        // paint rect is 2400 × 3150 at (75, 75).
        return layout.paintRectPixels(kBuiltInDpi);
    }
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    return printer.pageLayout().paintRectPixels(printer.resolution());
}

QSize PrinterSetup::paperSize() const {
    const QPageSize size(paper_);
    QSize dots = size.sizePixels(resolution());
    // Example: Letter at 300 dpi is 2550 × 3300, and 3300 × 2550 in landscape.
    return isLandscape() ? dots.transposed() : dots;
}

}  // namespace ledgerly
