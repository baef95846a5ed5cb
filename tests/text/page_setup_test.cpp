// Header and footer codes, the time choice and the text page frame geometry.
#include <gtest/gtest.h>
#include <utime.h>
#include <QFile>

#include "platform/print/recording_device_context.h"
#include "test_env.h"
#include "text/page_setup.h"
#include "text/text_page_frame.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

// Each code is replaced only at its first occurrence and only in lower case, so "&p of &p" keeps
// its second code and "&P &F" stays as written. An empty file name turns "&f" into nothing, and
// page 120 prints all three digits.
TEST(PageSetup, ExpandsTheFirstPageCodeThenTheFirstFileCode) {
    struct Case {
        QString text;
        QString file;
        int page;
        QString expanded;
    };
    const std::vector<Case> cases = {
        {"File: &f", "Text: Untitled1", 1, "File: Text: Untitled1"},
        {"Page: &p", "/home/a/notes.txt", 1, "Page: 1"},
        {"Page: &p", "", 120, "Page: 120"},
        {"&p of &p", "x", 3, "3 of &p"},
        {"&f and &f", "a.txt", 1, "a.txt and &f"},
        {"Plain header", "a.txt", 7, "Plain header"},
        {"&P &F", "a.txt", 2, "&P &F"},
        {"File: &f", "", 1, "File: "},
        // The page code goes first, so a file name holding "&p" is not touched.
        {"&f &p", "/tmp/&p.txt", 4, "/tmp/&p.txt 4"},
        {"", "a.txt", 1, ""},
    };
    for (const Case& c : cases) {
        // Streaming the header text names the failing case in the test output, since all cases
        // share one assertion.
        EXPECT_EQ(expandHeaderFooter(c.text, c.file, c.page), c.expanded) << c.text.toStdString();
    }
}

TEST(PageSetup, DefaultsAreTheDocumentedOnes) {
    const PageSetupValues v;
    EXPECT_EQ(v.header, "File: &f");
    EXPECT_EQ(v.footer, "Page: &p");
    EXPECT_EQ(v.headerTime, 0);
    EXPECT_EQ(v.footerTime, 0);
}

// The fixture is an empty file whose times are then set, so the expected value depends only on the
// utime call below.
TEST(PageSetup, FileTimeComesFromASavedFileOtherwiseNow) {
    const std::string dir = test::freshDir("times");
    const QString path = QString::fromStdString(dir + "/saved.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Access and modification times are both set to 1000000000, so whichever stamp chooseTime
    // reads gives that value.
    utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(::utime(path.toLocal8Bit().constData(), &times), 0);
    // This fixed "now" differs from the file time, so each expectation shows which of the two was
    // picked.
    const std::time_t now = 1700000000;
    EXPECT_EQ(chooseTime(0, path, now), 1000000000);
    // Choice 1 returns now even for a saved file. Choice 0 returns now for a name that is not a
    // file path and for a path that does not exist.
    EXPECT_EQ(chooseTime(1, path, now), now) << "System Time";
    EXPECT_EQ(chooseTime(0, "Text: Untitled1", now), now) << "an unsaved document";
    EXPECT_EQ(chooseTime(0, QString::fromStdString(dir + "/gone.txt"), now), now);
}

// The height of -50 gives h = 50: the header is drawn at y 0 and the footer at 3150 - 50 = 3100.
// The rules sit a quarter line (50 / 4 = 12) beyond them, at 62 and 3088, and the body keeps a
// further quarter line of gap, giving 74 to 3076.
TEST(TextPageFrame, HeaderAtTopRulesAtQuarterLinesFooterAtBottom) {
    RecordingDeviceContext dc;
    dc.selectFont(LogFont{.height = -50, .faceName = QStringLiteral("Courier New")});
    const int h = 50;
    const Rect draw{0, 0, 2400, 3150};
    const Rect body = drawTextPageFrame(dc, draw, "File: a.txt", "Page: 1");

    const auto texts = dc.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "File: a.txt");
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_EQ(texts[1].text, "Page: 1");
    EXPECT_EQ(texts[1].x, 0);
    EXPECT_EQ(texts[1].y, 3150 - h);
    EXPECT_EQ(texts[1].align, TextAlign::Left);

    const auto rules = dc.opsOf(Kind::LineTo);
    ASSERT_EQ(rules.size(), 2u);
    // Each rule is recorded as a rectangle whose top equals its bottom, that is, a horizontal line
    // across the full width.
    EXPECT_EQ(rules[0].rect, (Rect{0, h + h / 4, 2400, h + h / 4}));
    EXPECT_EQ(rules[1].rect, (Rect{0, 3150 - h - h / 4, 2400, 3150 - h - h / 4}));

    EXPECT_EQ(body, (Rect{0, h + 2 * (h / 4), 2400, 3150 - h - 2 * (h / 4)}));
}

// The same context is reused: the first call records no operations, so the emptiness checks cover
// only that call.
TEST(TextPageFrame, EmptyHeaderAndFooterLeaveTheWholePageToTheBody) {
    RecordingDeviceContext dc;
    dc.selectFont(LogFont{.height = -42});
    const Rect draw{10, 20, 1000, 2000};
    EXPECT_EQ(drawTextPageFrame(dc, draw, "", ""), draw);
    EXPECT_TRUE(dc.opsOf(Kind::TextOut).empty());
    EXPECT_TRUE(dc.opsOf(Kind::LineTo).empty());
    // h = 42: quarter lines are 10 (integer division).
    EXPECT_EQ(drawTextPageFrame(dc, draw, "", "Page: 1"), (Rect{10, 20, 1000, 2000 - 42 - 20}));
    // Only the header here: top = 20 + 42 + 2 * 10 = 82, and the bottom stays 2000.
    EXPECT_EQ(drawTextPageFrame(dc, draw, "H", ""), (Rect{10, 20 + 42 + 20, 1000, 2000}));
}
