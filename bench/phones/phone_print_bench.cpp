// Times printing a large telephone directory: the compact directory into a PDF and its preview's
// first page (10,000 entries), and labels into a PDF (1,000 entries). Each time includes reading
// the listed entries from the table. Prints one line per case:
//   case=phone_print_compact_pdf n=10000 ms=1200
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "phone_bench_data.h"
#include "phones/phone_doc.h"
#include "phones/phone_printing.h"
#include "phones/phone_table.h"
#include "platform/message_box.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"

using namespace ledgerly;

namespace {

// Flushes after each line so that a reader on the pipe sees every case as soon as it ends.
void report(const char* name, int n, long long ms) {
    std::printf("case=%s n=%d ms=%lld\n", name, n, ms);
    std::fflush(stdout);
}

// Lists the first n entries of the directory in list order, as the window would.
bool listed(CPhoneDoc& doc, int n, std::vector<std::int32_t>& recNos, std::vector<QString>& lines) {
    // The callback keeps each line and returns whether fewer than n are held yet, so with n = 3
    // the third line returns false; recNos is filled through the pointer.
    PhoneTable table(doc.workingTablePath());
    recNos.clear();
    lines.clear();
    return table
        .fillList(
            [&](std::string line, std::int32_t) {
                lines.push_back(QString::fromStdString(line));
                return static_cast<int>(lines.size()) < n;
            },
            std::string(), doc.optionString(), {}, &recNos)
        .ok();
}

// Reads the entries and makes the printout's settings: part of every timed case.
bool settingsFor(CPhoneDoc& doc, int mode, const std::vector<std::int32_t>& recNos,
                 const std::vector<QString>& lines, PhonePrintSettings& settings) {
    // The same document serves every case, so each call must set printMode on the header before
    // the settings are built from it.
    doc.header().printMode = static_cast<std::int16_t>(mode);
    PhoneTable table(doc.workingTablePath());
    return phonePrintSettings(doc, doc.title(), table, recNos, lines, settings).ok();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which asks for an empty directory.
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int labels = argc > 2 ? std::atoi(argv[2]) : 1000;
    // Holds Yes as the message-box answer for the whole run, so no case stops on a dialog.
    ScopedMessageAnswer yes(MessageBox::IdYes);

    CPhoneDoc doc;
    if (!doc.onNewDocument() || !makeDirectory(doc.workingTablePath(), n)) {
        std::fprintf(stderr, "cannot write the directory\n");
        return 1;
    }
    // Both PDF cases write this one path, and it is removed only when main reaches its end.
    const QString pdf = QDir::temp().filePath(QStringLiteral("ledgerly-print-bench.pdf"));
    std::vector<std::int32_t> recNos;
    std::vector<QString> lines;
    // The entries are listed before the clock starts, so the timed cases cover building the
    // settings and the printing but not the listing.
    if (!listed(doc, n, recNos, lines)) {
        std::fprintf(stderr, "cannot list the directory\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    PhonePrintSettings compact;
    if (!settingsFor(doc, PhonePrintout::Compact, recNos, lines, compact)) {
        return 1;
    }
    PhonePrintout directory(compact);
    const PrintResult printed = printToPdf(directory, pdf, PrinterSetup::current());
    // The time is reported before the result is checked, so a failed print still prints its line;
    // the page count and file size go to stderr.
    report("phone_print_compact_pdf", n, clock.elapsed());
    std::fprintf(stderr, "%d pages, %lld bytes\n", printed.pagesPrinted,
                 static_cast<long long>(QFileInfo(pdf).size()));
    if (!printed.ok()) {
        return 1;
    }

    // Calling start again resets the clock, so this case times the preview alone.
    clock.start();
    PhonePrintSettings previewed;
    if (!settingsFor(doc, PhonePrintout::Compact, recNos, lines, previewed)) {
        return 1;
    }
    PhonePrintout shown(previewed);
    // The time covers the settings, the window's construction and start, which paginates and shows
    // the first page.
    PreviewWindow preview(shown, PrinterSetup::current());
    if (!preview.start()) {
        return 1;
    }
    report("phone_preview_first_page", n, clock.elapsed());

    // The list is taken again with the smaller label count and outside the clock; listed clears
    // both vectors first.
    if (!listed(doc, labels, recNos, lines)) {
        return 1;
    }
    clock.start();
    PhonePrintSettings labelled;
    if (!settingsFor(doc, PhonePrintout::Labels, recNos, lines, labelled)) {
        return 1;
    }
    PhonePrintout sheet(labelled);
    const PrintResult labelPages = printToPdf(sheet, pdf, PrinterSetup::current());
    report("phone_print_labels_pdf", labels, clock.elapsed());
    std::fprintf(stderr, "%d pages\n", labelPages.pagesPrinted);
    // Removed only when the run reaches this point; any earlier return leaves the PDF in the
    // temporary folder.
    QFile::remove(pdf);
    return labelPages.ok() ? 0 : 1;
}
