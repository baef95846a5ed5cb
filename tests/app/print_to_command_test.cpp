// The command line's --print-to: a document of a kind the program knows printed into a PDF.
#include "app/print_to_command.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

#include "platform/print/page_setup.h"
#include "test_env.h"

using namespace ledgerly;

// Resets the page set-up so that the default header prints, which the "File: " check below relies
// on.
TEST(PrintToCommand, PrintsATextDocumentIntoAPdfWithoutAWindow) {
    const QString dir = QString::fromStdString(test::freshDir("printto"));
    PageSetupValues::current() = PageSetupValues{};
    const QString doc = dir + "/letter.txt";
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CRLF line ends; the second line must come out as its own text in the PDF.
    f.write("Dear reader,\r\nthis is the body.\r\n");
    f.close();
    const QString pdf = dir + "/letter.pdf";
    // The result is an optional exit code: 0 when the PDF was written.
    EXPECT_EQ(runPrintToCommand({"ledgerly", "--print-to", pdf, doc}), std::optional<int>(0));
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(test::printedPathLine(text, "File: ", doc)) << text.toStdString();
    EXPECT_TRUE(text.contains("Page: 1"));
    EXPECT_TRUE(text.contains("this is the body."));

    // The program's settings are loaded first.
    const auto loadSettings = [] { PageSetupValues::current().footer = "Sheet &p of &f"; };
    // The second argument runs before printing. Here it sets the footer, which comes out with "&p"
    // as page 1 and "&f" as the document path.
    EXPECT_EQ(runPrintToCommand({"ledgerly", "--print-to", pdf, doc}, loadSettings),
              std::optional<int>(0));
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(
        test::printedPathLine(QString::fromUtf8(p.readAllStandardOutput()), "Sheet 1 of ", doc));
    // Restores the default page set-up for the tests that run later.
    PageSetupValues::current() = PageSetupValues{};

    // A kind nothing prints from the command line is refused, and no PDF is made.
    EXPECT_EQ(runPrintToCommand({"ledgerly", "--print-to", dir + "/y.pdf", dir + "/a.xyz"}),
              std::optional<int>(1));
    EXPECT_FALSE(QFile::exists(dir + "/y.pdf"));

    // Without --print-to the arguments are no print request, so no exit code is returned.
    EXPECT_EQ(runPrintToCommand({"ledgerly", doc}), std::nullopt);
    // A missing document argument gives 2, apart from the 1 for a document that cannot be printed.
    EXPECT_EQ(runPrintToCommand({"ledgerly", "--print-to", pdf}), std::optional<int>(2));
    EXPECT_EQ(runPrintToCommand({"ledgerly", "--print-to", dir + "/x.pdf", dir + "/none.txt"}),
              std::optional<int>(1));
    EXPECT_FALSE(QFile::exists(dir + "/x.pdf"));
}
