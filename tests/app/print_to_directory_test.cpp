// `ledgerly --print-to` on telephone directories: the built program prints each print mode into
// a PDF without a window, read back with pdftotext.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "command_answers.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "store/label_stock.h"
#include "store/list_doc.h"
#include "test_env.h"

using namespace ledgerly;

namespace {

// A saved directory of three entries in the given print mode.
QString directory(const std::string& dir, int mode) {
    // The document is built in a working copy, its table is filled, and it is then saved to a file
    // that the separate program opens.
    CPhoneDoc doc;
    EXPECT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    PhoneTable table(doc.workingTablePath());
    // Ann's address has a CRLF inside, so mode 2 must print "Springfield" on a line of its own;
    // Bob has no home phone.
    const char* const people[][4] = {{"Ann", "Lee", "555-0101", "1 Elm Road\r\nSpringfield"},
                                     {"Bob", "Ray", "", "2 Oak Lane"},
                                     {"Cy", "Zed", "555-0303", "3 Pine Way"}};
    std::int32_t id = 1;
    for (const auto& p : people) {
        PhoneEntry e;
        e.firstName = p[0];
        e.lastName = p[1];
        e.homePhone = p[2];
        e.homeAddress = p[3];
        e.recId = id++;
        EXPECT_TRUE(table.append(e).ok());
    }
    // The print mode goes into the saved header, the only way the child process learns it.
    doc.header().printMode = static_cast<std::int16_t>(mode);
    const std::string path = dir + "/mode" + std::to_string(mode) + ".phn";
    EXPECT_TRUE(doc.saveDocumentFiles(path).ok());
    // The working copy is released once saved; only the .phn file at path is used afterwards.
    doc.releaseWorkingCopy();
    return QString::fromStdString(path);
}

}  // namespace

// Each mode is printed by running the built binary as its own process, so printing is tested
// without a window, the way the command line reaches it.
TEST(PrintToDirectory, EveryPrintModeReachesThePdf) {
    const std::string dir = test::freshDir("print-to-phn");
    struct Case {
        int mode;
        QStringList shown;
        int pages;
    };
    // Each case lists strings that pdftotext must find and the page count pdfinfo must report.
    // Three entries fit on one page in every mode.
    const Case cases[] = {
        {0, {"File: ", "mode0.phn", "Page: 1", "Ann Lee", "555-0101 (H)", "Cy Zed"}, 1},
        {1, {"Ann Lee", "Bob Ray", "555-0303 (H)", "Page: 1"}, 1},
        {2, {"Ann Lee", "1 Elm Road", "Springfield", "Bob Ray", "2 Oak Lane"}, 1},
        {3, {"FIRST CLASS", "Place", "Stamp", "Here", "Ann Lee", "Type here your return"}, 1},
        {4, {"Ann", "Lee", "555-0101 (H)", "(W)", "(F)", "Cy"}, 1},
    };
    for (const Case& c : cases) {
        const QString doc = directory(dir, c.mode);
        // A PDF named after the mode, so that each case writes its own file.
        const QString pdf = QString::fromStdString(dir) + QStringLiteral("/mode%1.pdf").arg(c.mode);
        int rc = -1;
        const QString said =
            test::runProgram(QStringLiteral(LEDGERLY_BINARY), {"--print-to", pdf, doc}, &rc);
        // On failure the child's output is shown.
        ASSERT_EQ(rc, 0) << said.toStdString();
        // -layout keeps the printed columns, so multi-word strings such as "Ann Lee" stay together
        // on one line of output.
        const QString text = test::runProgram(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        for (const QString& s : c.shown) {
            EXPECT_TRUE(text.contains(s)) << "mode " << c.mode << ": " << s.toStdString() << "\n"
                                          << text.toStdString();
        }
        const QString info = test::runProgram(QStringLiteral("pdfinfo"), {pdf});
        // The \n after the number keeps an expected 1 from also matching a count such as 12.
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
    }
    // A damaged directory is refused with a message and no PDF.
    const QString broken = QString::fromStdString(dir) + "/broken.phn";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A single byte is far too short to be a saved directory, so the program must refuse it.
    f.write("\x03");
    f.close();
    int rc = 0;
    const QString said =
        test::runProgram(QStringLiteral(LEDGERLY_BINARY),
                         {"--print-to", QString::fromStdString(dir) + "/b.pdf", broken}, &rc);
    // Refusal means exit code 1, a message naming the file, and no PDF left behind.
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(said.contains("broken.phn")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir) + "/b.pdf"));
}

// Labels on a stock of the catalogue (A4, two across, rows with gaps between them), starting at
// label 5 of a partly used sheet: the PDF has the stock's paper, and every entry's name lies in
// its label of the template's grid.
TEST(PrintToDirectory, LabelsOnAStockLandOnItsGrid) {
    const std::string dir = test::freshDir("print-to-stock");
    const LabelCatalogue catalogue =
        readLabelCatalogue(QString::fromStdString(test::dataDir() + "/label-stock"));
    // The stock is looked up by name in the catalogue read from the test data.
    const auto stock = std::find_if(catalogue.stocks.begin(), catalogue.stocks.end(),
                                    [](const LabelStock& s) { return s.name() == "Sample A27"; });
    ASSERT_NE(stock, catalogue.stocks.end());

    CPhoneDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    PhoneTable table(doc.workingTablePath());
    const int count = 12;  // labels 5 to 14: the rest of the first sheet and four of the next
    for (int i = 0; i < count; ++i) {
        PhoneEntry e;
        // Names P00 to P11, zero-padded so that the bbox pattern below, which wants exactly two
        // digits, matches each of them.
        e.firstName = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        e.lastName = "Lee";
        e.homeAddress = "1 Elm Road";
        e.recId = i + 1;
        ASSERT_TRUE(table.append(e).ok());
    }
    PhoneDocHeader& h = doc.header();
    // Mode 2 with the stock's geometry copied into the header. The sizes are in inches, as the
    // multiplication by 72 to points below shows.
    h.printMode = 2;
    h.labelWidth = static_cast<float>(stock->width);
    h.labelHeight = static_cast<float>(stock->height);
    h.labelsPerRow = static_cast<std::int16_t>(stock->columns);
    h.labelTopMargin = static_cast<float>(stock->top);
    h.labelLeftMargin = static_cast<float>(stock->left);
    // The horizontal gap is the column pitch minus the label width.
    h.labelGap = static_cast<float>(stock->stepX - stock->width);
    LabelSheet sheet;
    sheet.useStock(*stock);
    sheet.startRow = 3;  // label 5 of two across
    sheet.startColumn = 1;
    // The sheet is saved with the document under the key "labels", so the child process prints
    // from that starting label.
    doc.labelSheets().set("labels", sheet);
    const std::string path = dir + "/stock.phn";
    ASSERT_TRUE(doc.saveDocumentFiles(path).ok());
    doc.releaseWorkingCopy();

    const QString pdf = QString::fromStdString(dir + "/stock.pdf");
    int rc = -1;
    const QString said = test::runProgram(QStringLiteral(LEDGERLY_BINARY),
                                          {"--print-to", pdf, QString::fromStdString(path)}, &rc);
    ASSERT_EQ(rc, 0) << said.toStdString();
    const QString info = test::runProgram(QStringLiteral("pdfinfo"), {pdf});
    // A4 in points is 595 by 841 or 842, depending on rounding, with any fraction allowed.
    EXPECT_TRUE(info.contains(
        QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    // Slots 4 to 15 span two sheets of this stock, so the PDF must have exactly two pages.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();

    // Each name's box, in points from the page's top-left corner, page by page.
    const QString boxes = test::runProgram(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    // Name to (zero-based page, word box in points).
    std::map<QString, std::pair<int, QRectF>> words;
    // Starts at -1 so that the first <page> element makes it 0, the same count as slot / perSheet.
    int page = -1;
    const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "(P\\d\\d)</word>");
    for (const QString& line : boxes.split('\n')) {
        if (line.contains("<page ")) {
            ++page;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch()) {
            // A name printed twice keeps only its last box, so the size check below counts
            // distinct names.
            words[m.captured(5)] = {
                page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
        }
    }
    ASSERT_EQ(words.size(), static_cast<std::size_t>(count)) << boxes.toStdString();
    const int perSheet = stock->columns * stock->rows;
    for (int i = 0; i < count; ++i) {
        // Slots are zero-based: label 5 is slot 4. With two across, i = 0 gives column 4 % 2 = 0
        // and row 4 / 2 = 2, which is startRow 3 and startColumn 1 counted from one.
        const int slot = 4 + i;
        const int column = slot % perSheet % stock->columns;
        const int row = slot % perSheet / stock->columns;
        // The label's rectangle in points: margin plus whole steps for the column and row, all
        // times 72.
        const QRectF label((stock->left + column * stock->stepX) * 72,
                           (stock->top + row * stock->stepY) * 72, stock->width * 72,
                           stock->height * 72);
        const QString name = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        const auto& [onPage, box] = words[name];
        // Slots past the first sheet's count belong to the next page.
        EXPECT_EQ(onPage, slot / perSheet) << name.toStdString();
        // The name starts a line at the label's inner margin (0.05 inch) and within its top.
        EXPECT_NEAR(box.left(), label.left() + 0.05 * 72, 1.5) << name.toStdString();
        // A half-point allowance for rounding above the label's top; the bottom check keeps the
        // name within the label's first 20 points.
        EXPECT_GE(box.top(), label.top() - 0.5) << name.toStdString();
        EXPECT_LE(box.bottom(), label.top() + 20) << name.toStdString();
    }
}
