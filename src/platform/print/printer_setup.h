#pragma once
// The application's current printer: which printer, its paper and orientation. Every printout,
// the printer fonts and new documents' default fonts use it. With no printer on the system the
// built-in PDF printer (300 dots per inch) stands in. Kept for the program run only.
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPrinter;

namespace ledgerly {

class PrinterSetup {
public:
    static constexpr int kBuiltInDpi = 300;

    // The one set-up of the program run.
    static PrinterSetup& current();

    // The printers to choose from: the system's, or the built-in PDF printer alone.
    static QStringList printerNames();
    static QString builtInName();

    // An empty name means the system's default printer, or the built-in one.
    QString printerName() const { return printerName_; }
    void setPrinterName(const QString& name) { printerName_ = name; }
    QPageSize::PageSizeId paper() const { return paper_; }
    void setPaper(QPageSize::PageSizeId id) { paper_ = id; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    bool isLandscape() const { return orientation_ == QPageLayout::Landscape; }

    bool usesBuiltInPrinter() const;
    // Dots per inch of the printer: printer device units per inch.
    int resolution() const;
    // Printable area of a page in device units, placed on the paper.
    QRect paintRect() const;
    // The whole sheet in device units.
    QSize paperSize() const;

    // Sets up a printer as chosen; the built-in printer writes a PDF at 300 dpi with the
    // unprintable margins of a typical laser printer (1/4 inch).
    void configure(QPrinter& printer) const;

private:
    QString printerName_;
    QPageSize::PageSizeId paper_ = QPageSize::Letter;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
};

}  // namespace ledgerly
