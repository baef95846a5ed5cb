// `ledgerly --print-to` on glossaries: the built program prints the glossary list and diskette
// labels into a PDF without a window, read back with pdftotext.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <array>

#include "command_answers.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_table.h"
#include "store/list_doc.h"
#include "test_env.h"

using namespace ledgerly;
using namespace std::chrono;

namespace {

// A glossary saved at path holding the entries (title, subject, text), dated from 5 January
// 1993 on, printing in the given kind.
QString saveGlossary(const std::string& path, const std::vector<std::array<std::string, 3>>& words,
                     int kind) {
    // Builds the glossary in a working copy, fills its table, then saves it so the separate
    // program can open it.
    CGlossaryDoc doc;
    EXPECT_TRUE(doc.newDocumentFiles(CListDoc::workingCopyCounter(), 300).ok());
    GlossaryTable table(doc.workingTablePath());
    std::int32_t id = 1;
    for (const auto& w : words) {
        GlossaryEntry e;
        e.title = w[0];
        e.subject = w[1];
        e.glossary = w[2];
        // The day is 4 + id % 20: id 1 is January 5 and id 3 is January 7; with 40 entries the
        // days cycle from 4 to 23.
        e.date = year{1993} / January / day{static_cast<unsigned>(4 + id % 20)};
        e.recId = id++;
        EXPECT_TRUE(table.append(e).ok());
    }
    // The kind and two labels per row are stored in the saved header, the only way the child
    // process learns them.
    doc.header().printKind = static_cast<std::int16_t>(kind);
    doc.header().labelsPerRow = 2;
    EXPECT_TRUE(doc.saveDocumentFiles(path).ok());
    doc.releaseWorkingCopy();
    return QString::fromStdString(path);
}

// A saved glossary of three entries printing in the given kind.
QString glossary(const std::string& dir, int kind) {
    // Byte's text holds a CRLF, so kind 0 must print "Eight bits" and "make one" as separate
    // lines.
    return saveGlossary(dir + "/kind" + std::to_string(kind) + ".gls",
                        {{"Apple", "Fruit", "Red and round"},
                         {"Byte", "Computing", "Eight bits\r\nmake one"},
                         {"Cedar", "Trees", "An evergreen"}},
                        kind);
}

// Gives -1 when pdfinfo's output has no page count, which fails the page check of the caller.
int pdfPages(const QString& pdf) {
    const QString info = test::runProgram(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

TEST(PrintToGlossary, BothPrintKindsReachThePdf) {
    const std::string dir = test::freshDir("print-to-gls");
    struct Case {
        int kind;
        QStringList shown;
    };
    // Kind 0 must show field captions and the long date; kind 1 must show short dates beside the
    // titles and texts.
    const Case cases[] = {
        {0,
         {"kind0.gls", "Page: 1", "Title:", "Apple", "Subject:", "Computing",
          "Date:", "Tuesday, January 05, 1993", "Eight bits", "make one", "Cedar"}},
        {1, {"Apple", "Fruit", "01/05/1993", "Red and round", "Byte", "01/07/1993"}},
    };
    for (const Case& c : cases) {
        const QString doc = glossary(dir, c.kind);
        const QString pdf = QString::fromStdString(dir) + QStringLiteral("/kind%1.pdf").arg(c.kind);
        int rc = -1;
        const QString said =
            test::runProgram(QStringLiteral(LEDGERLY_BINARY), {"--print-to", pdf, doc}, &rc);
        ASSERT_EQ(rc, 0) << said.toStdString();
        const QString text = test::runProgram(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        for (const QString& s : c.shown) {
            EXPECT_TRUE(text.contains(s)) << "kind " << c.kind << ": " << s.toStdString() << "\n"
                                          << text.toStdString();
        }
        const QString info = test::runProgram(QStringLiteral("pdfinfo"), {pdf});
        // Three short entries fit one page in both kinds.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
    }
    // Labels carry no page header.
    const QString labels = test::runProgram(QStringLiteral("pdftotext"),
                                            {QString::fromStdString(dir) + "/kind1.pdf", "-"});
    // Plain pdftotext on the kind 1 PDF written by the loop above.
    EXPECT_FALSE(labels.contains("Page: 1")) << labels.toStdString();
}

TEST(PrintToGlossary, LongTextsLeaveNoPageWithoutEntries) {
    const std::string dir = test::freshDir("print-to-gls-long");
    std::string text;
    // Builds about 2500 characters; every seventh chunk has wide letters, so line widths vary and
    // wrapping is less even.
    for (int i = 0; text.size() < 2500; ++i) {
        text += (i % 7 == 6 ? "Wide WWWWMMMM words " : "a few plain words ");
    }
    std::vector<std::array<std::string, 3>> words;
    for (int i = 0; i < 40; ++i) {
        // Forty entries with the same long text, so the list runs over several pages.
        words.push_back({"Entry" + std::to_string(i), "Subject", text});
    }
    const QString doc = saveGlossary(dir + "/long.gls", words, 0);
    const QString pdf = QString::fromStdString(dir) + "/long.pdf";
    int rc = -1;
    const QString said =
        test::runProgram(QStringLiteral(LEDGERLY_BINARY), {"--print-to", pdf, doc}, &rc);
    ASSERT_EQ(rc, 0) << said.toStdString();
    const int pages = pdfPages(pdf);
    // A single page would not test page breaks.
    ASSERT_GT(pages, 1);
    QStringList seen;
    for (int page = 1; page <= pages; ++page) {
        const QString n = QString::number(page);
        // -f and -l with the same number extract one page at a time.
        const QString shown =
            test::runProgram(QStringLiteral("pdftotext"), {"-f", n, "-l", n, pdf, "-"});
        // Beside the header and footer, every page holds entry text.
        EXPECT_TRUE(shown.contains("plain words")) << "page " << page << ":\n"
                                                   << shown.toStdString();
        for (const auto& match : QRegularExpression("Entry\\d+").globalMatch(shown)) {
            seen << match.captured();
        }
    }
    // An entry split over pages can show its title more than once; after the duplicates are
    // removed, 40 means every entry was printed.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 40);
}
