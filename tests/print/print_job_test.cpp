// The print job, PDF output and preview, driven by a small printable of numbered pages.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "platform/print/preview_window.h"
#include "platform/print/print_job.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_setup.h"
#include "test_env.h"

using namespace ledgerly;

namespace {

// Prints "Sample page n" on each page. With known = false it does not report its length and ends
// the job itself in prepareDC after `pages` pages.
class NumberedPages : public Printable {
public:
    NumberedPages(int pages, bool known, int startPage = 1)
        : pages_(pages), known_(known), startPage_(startPage) {}

    // Counts the calls so tests can check the job begins once. A known length is reported as
    // maxPage, and only a preview is moved to the start page.
    void beginPrinting(DeviceContext&, PrintInfo& info) override {
        ++begun;
        if (known_) {
            info.maxPage = pages_;
        }
        if (info.preview) {
            info.currentPage = startPage_;
        }
    }
    // A known length keeps the base behaviour. Otherwise the job continues only while currentPage
    // is at most pages_, so page pages_ + 1 ends it.
    void prepareDC(DeviceContext& dc, PrintInfo& info) override {
        if (known_) {
            Printable::prepareDC(dc, info);
        } else {
            info.continuePrinting = info.currentPage <= pages_;
        }
    }
    // Records each printed page number in order, for the tests to compare with the expected range.
    void printPage(DeviceContext& dc, PrintInfo& info) override {
        dc.selectFont(FontDesc{.height = -50, .faceName = QStringLiteral("Arial")});
        dc.textOut(info.drawRect.left, info.drawRect.top,
                   QStringLiteral("Sample page %1").arg(info.currentPage));
        printed.push_back(info.currentPage);
    }
    void endPrinting(DeviceContext&, PrintInfo&) override { ++ended; }

    std::vector<int> printed;
    int begun = 0;
    int ended = 0;

private:
    int pages_;
    bool known_;
    int startPage_;
};

// Runs pdftotext with "-" as the output so the text arrives on standard output, waiting up to 30
// seconds. pdftotext separates pages with form feeds, which the PDF test counts.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// kUnknownLastPage runs to the document's end, and a range past the end is cut to it. A range
// wholly beyond five pages prints nothing, yet the sink still holds one page. No extra blank page
// follows a printed range, and begin and end run once in each case.
TEST(PrintJob, PrintsTheAskedRangeClippedToTheDocument) {
    struct Case {
        int from;
        int to;
        bool known;
        std::vector<int> pages;
    };
    const std::vector<Case> cases = {
        {1, PrintInfo::kUnknownLastPage, true, {1, 2, 3, 4, 5}},
        {2, 3, true, {2, 3}},
        {2, 9, true, {2, 3, 4, 5}},
        {7, 9, true, {}},
        // A view that ends the job itself in prepareDC.
        {1, PrintInfo::kUnknownLastPage, false, {1, 2, 3, 4, 5}},
        {4, PrintInfo::kUnknownLastPage, false, {4, 5}},
    };
    for (const Case& c : cases) {
        NumberedPages doc(5, c.known);
        RecordingPageSink sink;
        PrintInfo info;
        info.fromPage = c.from;
        info.toPage = c.to;
        const PrintResult result = runPrintJob(doc, sink, info);
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(doc.printed, c.pages) << c.from << "-" << c.to;
        EXPECT_EQ(result.pagesPrinted, static_cast<int>(c.pages.size()));
        EXPECT_EQ(sink.pageCount(), std::max<int>(1, c.pages.size())) << "no blank trailing page";
        EXPECT_EQ(doc.begun, 1);
        EXPECT_EQ(doc.ended, 1);
    }
}

// With no maxPage and the default prepareDC, the job stops after page 1.
TEST(PrintJob, ADocumentOfUnknownLengthPrintsOnePageByDefault) {
    struct OnePager : Printable {
        void printPage(DeviceContext&, PrintInfo&) override { ++pages; }
        int pages = 0;
    } doc;
    RecordingPageSink sink;
    PrintInfo info;
    EXPECT_TRUE(runPrintJob(doc, sink, info).ok());
    EXPECT_EQ(doc.pages, 1);
}

// The sink fails after two pages. The result then carries a message and a count of 2, endPrinting
// still runs, and the sink is left unfinished.
TEST(PrintJob, APrinterFailingMidJobReportsTheErrorAndEndsTheJob) {
    NumberedPages doc(5, true);
    RecordingPageSink sink;
    sink.failAfterPages(2);
    PrintInfo info;
    const PrintResult result = runPrintJob(doc, sink, info);
    EXPECT_TRUE(result.failed());
    EXPECT_FALSE(result.error().isEmpty());
    EXPECT_EQ(result.pagesPrinted, 2);
    EXPECT_EQ(doc.ended, 1);
    EXPECT_FALSE(sink.finished());
}

// Three form feeds mean three PDF pages, one for each printed page.
TEST(PrintJob, PdfHoldsSearchableTextOnePagePerPage) {
    const QString path = QString::fromStdString(test::freshDir("pdf")) + "/out.pdf";
    NumberedPages doc(3, true);
    PrinterSetup setup;
    ASSERT_TRUE(setup.usesBuiltInPrinter()) << "the test machine has no printers";
    EXPECT_EQ(setup.resolution(), 300);
    const PrintResult result = printToPdf(doc, path, setup);
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Sample page 1"));
    EXPECT_TRUE(text.contains("Sample page 3"));
    EXPECT_EQ(text.count(QChar('\f')), 3);
}

TEST(PrintJob, PdfIntoAFolderThatDoesNotExistFailsWithAMessage) {
    const QString path = QString::fromStdString(test::freshDir("nopdf")) + "/missing/out.pdf";
    NumberedPages doc(1, true);
    const PrintResult result = printToPdf(doc, path, PrinterSetup{});
    EXPECT_TRUE(result.failed());
    EXPECT_FALSE(result.error().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// The preview opens on the page beginPrinting set, 2, and renders only that page. With maxPage 3
// it cannot pass page 3 and refuses showPage(4), and two steps back reach page 1. Closing the
// window ends the job once.
TEST(Preview, OpensOnTheViewsPageAndStepsOnePageAtATime) {
    NumberedPages doc(3, true, 2);
    PrinterSetup setup;
    PreviewWindow preview(doc, setup);
    ASSERT_TRUE(preview.start());
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(doc.printed, std::vector<int>{2});
    EXPECT_FALSE(preview.pageImage().isNull());
    preview.findChild<QPushButton*>("previewNext")->click();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(preview.canGoNext());
    EXPECT_FALSE(preview.showPage(4));
    preview.findChild<QPushButton*>("previewPrev")->click();
    preview.findChild<QPushButton*>("previewPrev")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.canGoPrev());
    preview.reject();
    EXPECT_EQ(doc.ended, 1);
}

// With no known length, Next stays offered until prepareDC refuses a page. The step to page 3
// fails, the preview stays on 2 and Next is withdrawn.
TEST(Preview, OffersNextPageUntilTheViewRefusesOne) {
    NumberedPages doc(2, false);
    PrinterSetup setup;
    PreviewWindow preview(doc, setup);
    ASSERT_TRUE(preview.start());
    EXPECT_TRUE(preview.canGoNext());
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(preview.canGoNext());
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_FALSE(preview.canGoNext());
}

// At 96 dpi, Letter is 8.5 × 96 = 816 pixels wide and a quarter-inch margin is 24 pixels. The
// 50-unit text at 300 dpi is about 16 pixels tall, so the band of 18 rows scanned from x = 24
// holds the ink.
TEST(Preview, PageImageShowsInkWhereTheTextIs) {
    NumberedPages doc(1, true);
    PrinterSetup setup;
    PreviewWindow preview(doc, setup);
    ASSERT_TRUE(preview.start());
    const QImage& img = preview.pageImage();
    // Letter at 96 dpi, with the text in the top-left printable corner (1/4 inch margins).
    EXPECT_EQ(img.width(), 816);
    int inked = 0;
    for (int y = 24; y < 24 + 18; ++y) {
        for (int x = 24; x < 200; ++x) {
            inked += qGray(img.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(inked, 20);
}

// The dialog starts on the built-in printer. Choosing A4 by its data value and landscape, then
// calling applyTo, changes the setup. The paint width is A4's long side at 300 dpi, 3508, less two
// 75-unit quarter-inch margins.
TEST(PrintSetup, ChosenPaperAndOrientationReachThePdf) {
    PrinterSetup setup;
    PrintSetupDialog dialog(setup);
    auto* paper = dialog.findChild<QComboBox*>("paper");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox*>("printer")->currentText(), PrinterSetup::builtInName());
    paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::A4)));
    dialog.findChild<QRadioButton*>("landscape")->setChecked(true);
    dialog.accept();
    dialog.applyTo(setup);
    EXPECT_TRUE(setup.isLandscape());
    EXPECT_EQ(setup.paper(), QPageSize::A4);
    // A4 landscape at 300 dpi less 1/4-inch margins.
    EXPECT_EQ(setup.paintRect().width(), 3508 - 150);

    // Captures what the device context and draw rectangle report during printing, so they can be
    // compared with the setup.
    struct Probe : Printable {
        void printPage(DeviceContext& dc, PrintInfo& info) override {
            landscape = dc.isLandscape();
            width = info.drawRect.width();
            dpi = dc.logPixelsX();
        }
        bool landscape = false;
        int width = 0;
        int dpi = 0;
    } probe;
    const QString path = QString::fromStdString(test::freshDir("a4")) + "/a4.pdf";
    ASSERT_TRUE(printToPdf(probe, path, setup).ok());
    EXPECT_TRUE(probe.landscape);
    EXPECT_EQ(probe.dpi, 300);
    EXPECT_NEAR(probe.width, 3508 - 150, 2);
    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo reports sizes in points, and 842 × 595 is A4 with width and height swapped for
    // landscape.
    EXPECT_TRUE(out.contains("842 x 595 pts (A4)")) << out.toStdString();
}
