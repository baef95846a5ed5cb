// The text printout: pagination in whole lines, tabs, word wrap, the preview's first page, and the
// PDF it makes.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

#include "platform/print/page_sink.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "test_env.h"
#include "text/text_defaults.h"
#include "text/text_printout.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

namespace {

// "line 1\r\n" ... "line n" (no line end after the last).
QString numberedLines(int n) {
    // Because the lines are joined rather than terminated, the text has no trailing line end.
    QStringList lines;
    for (int i = 1; i <= n; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The -50 font gives h = 50 on the recording device. The page setup keeps its default "File: &f"
// and "Page: &p", so documentName fills the header.
TextPrintSettings settingsFor(const QString& text) {
    TextPrintSettings s;
    s.text = text;
    s.font = FontDesc{.height = -50, .faceName = QStringLiteral("Courier New")};
    s.documentName = QStringLiteral("/home/user/notes.txt");
    return s;
}

// Body text drawn on one recorded page, in order.
QStringList bodyLines(const RecordingDeviceContext& page) {
    QStringList out;
    // Only DrawText operations are collected, so header and footer TextOut calls never appear
    // among the body lines.
    for (const RecordedOp& op : page.opsOf(Kind::DrawText)) {
        out << op.text;
    }
    return out;
}

}  // namespace

// On the recording page (2400 × 3150, h = 50) a page holds (3150 - 74 - 74) / 50 = 60 lines.
TEST(TextPrintout, PrintsWholeLinesPageByPageInsideTheFrame) {
    // 150 lines at 60 per page split as 60, 60 and 30, which is three pages, and runPrintJob
    // reports that count in info.maxPage.
    TextPrintout printout(settingsFor(numberedLines(150)));
    RecordingPageSink sink;
    PrintInfo info;
    ASSERT_TRUE(runPrintJob(printout, sink, info).ok());
    ASSERT_EQ(sink.pageCount(), 3);
    EXPECT_EQ(info.maxPage, 3);

    // Sink pages are indexed from zero, so page(1) is the second page, whose footer reads "Page:
    // 2".
    const RecordingDeviceContext& page2 = sink.page(1);
    const QStringList body = bodyLines(page2);
    ASSERT_EQ(body.size(), 60);
    EXPECT_EQ(body.first(), "line 61");
    EXPECT_EQ(body.last(), "line 120");
    const auto draws = page2.opsOf(Kind::DrawText);
    // The first row starts at the frame's body top of 74 and is one line high, 74 + 50 = 124.
    EXPECT_EQ(draws.front().rect, (Rect{0, 74, 2400, 124}));
    EXPECT_EQ(draws.back().rect.bottom, 74 + 60 * 50);
    // The last row ends at 74 + 3000 = 3074, inside the body bottom of 3076.
    EXPECT_LE(draws.back().rect.bottom, 3150 - 74);

    const auto texts = page2.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "File: /home/user/notes.txt");
    EXPECT_EQ(texts[1].text, "Page: 2");
    EXPECT_EQ(bodyLines(sink.page(2)).size(), 30);
}

TEST(TextPrintout, EmptyHeaderAndFooterGiveTheBodyTheWholePage) {
    TextPrintSettings s = settingsFor(numberedLines(150));
    s.pageSetup.header.clear();
    s.pageSetup.footer.clear();
    TextPrintout printout(s);
    RecordingPageSink sink;
    PrintInfo info;
    ASSERT_TRUE(runPrintJob(printout, sink, info).ok());
    // With no frame the body is the full 3150, and 3150 / 50 = 63 whole lines.
    EXPECT_EQ(bodyLines(sink.page(0)).size(), 63);
    EXPECT_TRUE(sink.page(0).opsOf(Kind::TextOut).empty());
}

TEST(TextPrintout, WordWrapBreaksAtBlanksOtherwiseLinesAreCutAtTheEdge) {
    // 2400 units hold 96 characters of 25 units.
    const QString longLine = QString("word ").repeated(30).trimmed();  // 149 characters
    for (bool wrap : {false, true}) {
        TextPrintSettings s = settingsFor(longLine);
        s.wordWrap = wrap;
        TextPrintout printout(s);
        RecordingPageSink sink;
        PrintInfo info;
        ASSERT_TRUE(runPrintJob(printout, sink, info).ok());
        const QStringList body = bodyLines(sink.page(0));
        if (wrap) {
            ASSERT_EQ(body.size(), 2);
            // Nineteen words with their blanks make 95 characters; the twentieth word would reach
            // 99, past the 96 that fit, so the row breaks after the blank and the remaining 11
            // words form a second row.
            EXPECT_EQ(body[0], QString("word ").repeated(19));  // 95 characters fit
        } else {
            ASSERT_EQ(body.size(), 1);
            EXPECT_EQ(body[0], longLine);
            // Unwrapped, the line is drawn whole in one row without kNoClip, so it is clipped at
            // the page edge.
            EXPECT_FALSE(sink.page(0).opsOf(Kind::DrawText)[0].flags & dt::kNoClip);
        }
    }
}

// Each run of text between tabs is recorded as its own DrawTextLine at its x. "a" is at 0 and "b"
// at the first stop, 100. The two tabs then move to 200 and 300, where "c" is drawn.
TEST(TextPrintout, TabsExpandAtTheViewsStops) {
    // Tab stops 16 dialog units = 4 average characters = 100 units.
    TextPrintSettings s = settingsFor("a\tb\t\tc");
    s.tabStops = 16;
    TextPrintout printout(s);
    RecordingPageSink sink;
    PrintInfo info;
    ASSERT_TRUE(runPrintJob(printout, sink, info).ok());
    std::vector<int> xs;
    for (const RecordedOp& op : sink.page(0).opsOf(Kind::DrawTextLine)) {
        xs.push_back(op.x);
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 100, 300}));
}

TEST(TextPrintout, PreviewOpensOnThePageHoldingTheSelection) {
    const QString text = numberedLines(150);
    const int page2Start = int(text.indexOf("line 61"));
    struct Case {
        int selection;
        int page;
    };
    for (const Case& c : {Case{0, 1}, Case{page2Start - 1, 1}, Case{page2Start, 2},
                          Case{int(text.indexOf("line 100")), 2}, Case{int(text.size()), 3}}) {
        TextPrintSettings s = settingsFor(text);
        s.selectionStart = c.selection;
        TextPrintout printout(s);
        RecordingDeviceContext dc;
        PrintInfo info;
        info.preview = true;
        // The draw rectangle is the whole recording page, so the preview paginates as in the sink
        // tests above.
        info.drawRect = {0, 0, dc.horzRes(), dc.vertRes()};
        // Only beginPrinting runs: the selected page is set in info.currentPage before any page is
        // drawn.
        printout.beginPrinting(dc, info);
        EXPECT_EQ(info.currentPage, c.page) << c.selection;
    }
}

TEST(TextPrintout, PreviewWindowOfAThreePageTextOpensOnPageTwo) {
    // Real fonts on a Letter page: find the page boundary from the printout itself.
    TextPrintSettings s = settingsFor(numberedLines(150));
    // Real font metrics decide where pages break, so a first printout is paginated only to learn
    // where page two starts.
    TextPrintout probe(s);
    PreviewWindow first(probe, PrinterSetup::current());
    ASSERT_TRUE(first.start());
    ASSERT_EQ(probe.pageCount(), 3);
    // Three characters past the start of page two is an offset inside that page; this printout is
    // otherwise identical to the probe, so it paginates the same way.
    s.selectionStart = probe.firstOffsetOfPage(2) + 3;
    TextPrintout printout(s);
    PreviewWindow preview(printout, PrinterSetup::current());
    ASSERT_TRUE(preview.start());
    EXPECT_EQ(preview.currentPage(), 2);
}

// The time these take is measured by bench/text/text_bench.
TEST(TextPrintout, PdfIsSearchableWithHeaderAndFooter) {
    const QString dir = QString::fromStdString(test::freshDir("textpdf"));
    // 43,000 characters: 1,075 lines of 38 characters and CR LF.
    QString text;
    for (int i = 0; i < 1075; ++i) {
        text +=
            QStringLiteral("%1 the quick brown fox jumps over it\r\n").arg(i, 4, 10, QChar('0'));
    }
    ASSERT_GE(text.size(), 43000);
    TextPrintSettings s = settingsFor(text);
    s.documentName = dir + "/notes.txt";
    s.wordWrap = true;
    TextPrintout printout(s);
    const PrintResult result = printToPdf(printout, dir + "/out.pdf", PrinterSetup::current());
    ASSERT_TRUE(result.ok()) << result.error().toStdString();

    QProcess p;
    // pdftotext extracts only pages one and two, writing them to standard output ("-"), and the
    // wait allows at most 30 seconds.
    p.start("pdftotext", {"-l", "2", dir + "/out.pdf", "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(test::printedPathLine(pdf, "File: ", dir + "/notes.txt"));
    EXPECT_TRUE(pdf.contains("Page: 1"));
    EXPECT_TRUE(pdf.contains("0000 the quick brown fox"));

    // Preview of the same text: pagination and the first page drawn.
    TextPrintout previewed(s);
    PreviewWindow preview(previewed, PrinterSetup::current());
    ASSERT_TRUE(preview.start());
    // Preview pagination must match the number of pages the PDF actually printed for the same
    // settings.
    EXPECT_EQ(previewed.pageCount(), result.pagesPrinted);
}
