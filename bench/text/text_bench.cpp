// Times printing a 43,000-character text into a PDF and opening its preview (pagination and
// the first page drawn), the two waits a user has with a full text window.
// Run: QT_QPA_PLATFORM=offscreen build/bench/text/text_bench [folder]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/print/preview_window.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "text/print_to_pdf.h"
#include "text/text_printout.h"

using namespace ledgerly;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();

    QString text;
    // 1075 lines of 40 characters each make the 43,000 characters: a zero-padded four-digit
    // number, 34 characters of text and CR LF.
    for (int i = 0; i < 1075; ++i) {
        text +=
            QStringLiteral("%1 the quick brown fox jumps over it\r\n").arg(i, 4, 10, QChar('0'));
    }
    TextPrintSettings s;
    s.text = text;
    s.font = FontDesc{.height = -50, .faceName = QStringLiteral("Courier New")};
    s.documentName = dir + "/bench.txt";
    s.wordWrap = true;

    QElapsedTimer timer;
    // The printout is built before the timer starts, so only printToPdf is timed.
    TextPrintout printout(s);
    timer.start();
    const PrintResult result =
        printToPdf(printout, dir + "/text_bench.pdf", PrinterSetup::current());
    // The time is taken before the result is checked, so a failed print never prints a case line.
    const qint64 pdfMs = timer.elapsed();
    if (!result.ok()) {
        std::fprintf(stderr, "printing failed: %s\n", qPrintable(result.error()));
        return 1;
    }
    std::printf("case=text_pdf n=%lld pages=%d ms=%lld\n", static_cast<long long>(text.size()),
                result.pagesPrinted, static_cast<long long>(pdfMs));

    // The preview gets a printout of its own from the same settings. It is built before the
    // restart, so the timed span covers the window's construction and start.
    TextPrintout previewed(s);
    timer.restart();
    PreviewWindow preview(previewed, PrinterSetup::current());
    if (!preview.start()) {
        std::fprintf(stderr, "preview failed\n");
        return 1;
    }
    std::printf("case=text_preview n=%lld ms=%lld\n", static_cast<long long>(text.size()),
                static_cast<long long>(timer.elapsed()));
    // Only the PDF is removed; this code never writes the file named in documentName.
    QFile::remove(dir + "/text_bench.pdf");
    return 0;
}
