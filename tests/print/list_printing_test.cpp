// What list printouts share: the resolution rule, the list page frame and the paginations.
#include "platform/print/list_printing.h"

#include <gtest/gtest.h>
#include <QDateTime>

#include "platform/print/recording_device_context.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

// Each case gives a quality, a vertical resolution and the preview flag. The result is the larger
// of the quality's dots per inch and the resolution: a resolution of 600 beats high quality's 300,
// and a quality of 600 beats a resolution of 300. With neither known, preview gives 180 and
// printing gives 0.
TEST(ListPrinting, ResolutionIsTheLargerOfQualityAndVerticalResolution) {
    struct Case {
        int quality, yRes;
        bool preview;
        int dpi;
    };
    const Case cases[] = {
        {print_quality::kHigh, 0, false, 300},
        {print_quality::kMedium, 0, false, 180},
        {print_quality::kLow, 0, false, 75},
        {print_quality::kDraft, 0, false, 75},
        {print_quality::kHigh, 600, false, 600},
        {600, 300, false, 600},
        {0, 0, true, 180},
        {0, 0, false, 0},
        {0, 300, true, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listPrintResolution(c.quality, c.yRes, c.preview), c.dpi)
            << c.quality << " " << c.yRes << " " << c.preview;
    }
}

// Year, month and day each print with two digits, so 2100 shows as 00. The seconds come from the
// reading's own second field.
TEST(ListPrinting, HeaderTimeIsTwoDigitsEverywhere) {
    const ClockReading t{makeDateTime(*makeDate(2026, 4, 7), 13, 5), 9};
    EXPECT_EQ(formatListHeaderTime(t), "04/07/26@13:05:09");
    const ClockReading y2k{makeDateTime(*makeDate(2100, 12, 31), 0, 0), 0};
    EXPECT_EQ(formatListHeaderTime(y2k), "12/31/00@00:00:00");
}

// The font and line height are both 50 units. The header sits at the body's top-left, the time is
// right-aligned at the right edge and the page number is centred. Each rule lies 12 units beyond
// its text line, and the returned body is inset 24, giving a top of 2 + 50 + 24 = 76 and a bottom
// of 2926.
TEST(ListPrinting, FrameHasHeaderWithTimeRulesAndCentredFooter) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -50});
    ListPrintJob job;
    job.resolution = 300;
    job.documentName = "/d/home.phn";
    job.headerTime = ClockReading{makeDateTime(*makeDate(2026, 1, 2), 3, 4), 5};
    const Rect body{2, 2, 2398, 3000};
    const Rect inner = drawListPageFrame(dc, body, job, 3, 50);

    const auto texts = dc.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "File: /d/home.phn");
    EXPECT_EQ(texts[0].x, 2);
    EXPECT_EQ(texts[0].y, 2);
    EXPECT_EQ(texts[1].text, "01/02/26@03:04:05");
    EXPECT_EQ(texts[1].align, TextAlign::Right);
    EXPECT_EQ(texts[1].x, 2398);
    EXPECT_EQ(texts[2].text, "Page: 3");
    EXPECT_EQ(texts[2].align, TextAlign::Center);
    // The footer's x is half of right minus left, which is 1198 here.
    EXPECT_EQ(texts[2].x, (2398 - 2) / 2);
    EXPECT_EQ(texts[2].y, 3000 - 50);
    const auto rules = dc.opsOf(Kind::LineTo);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].rect.top, 2 + 50 + 12);
    EXPECT_EQ(rules[1].rect.top, 3000 - 50 - 12);
    EXPECT_EQ(inner, (Rect{2, 2 + 50 + 24, 2398, 3000 - 50 - 24}));
}

// At 25 units a character, the header's room is 2396 less 18 characters (450), which is 1946.
// Rounded down to whole characters that is 1925, or 77 characters, and the cut falls inside the
// path. The "&f" footer must fit twice its distance to the nearer edge, 2392, and may lose no more
// than two characters' width.
TEST(ListPrinting, TextsWiderThanThePageAreElidedInTheMiddle) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -50});  // 25 units a character
    ListPrintJob job;
    job.resolution = 300;
    job.documentName = "/home/someone/" + QString(200, 'd') + "/home.phn";
    job.pageSetup.footer = QStringLiteral("&f");
    const Rect body{2, 2, 2398, 3000};
    drawListPageFrame(dc, body, job, 1, 50);

    const auto texts = dc.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    // The header gives way to the time (17 characters and a blank).
    const QString& header = texts[0].text;
    EXPECT_TRUE(header.startsWith("File: /home/someone/d")) << header.toStdString();
    EXPECT_TRUE(header.endsWith("d/home.phn")) << header.toStdString();
    EXPECT_TRUE(header.contains("..."));
    EXPECT_EQ(dc.textWidth(header), (2396 - 18 * 25) / 25 * 25);
    EXPECT_EQ(texts[1].text.size(), 17);
    // The footer, centred at 1198, stays within the nearer edge on both sides.
    const QString& footer = texts[2].text;
    EXPECT_TRUE(footer.startsWith("/home/") && footer.endsWith("/home.phn"));
    EXPECT_LE(dc.textWidth(footer), 2 * (1198 - 2));
    EXPECT_GT(dc.textWidth(footer), 2 * (1198 - 2) - 2 * 25);
}

// An empty header and footer draw nothing and only reserve 37 units at the top and 75 at the
// bottom, an eighth and a quarter inch at 300 dpi with fractions dropped. cutListPageEdge takes
// the same 37 units off the bottom, or off the right edge when its flag is set, so 100 becomes 63.
TEST(ListPrinting, EmptyHeaderLeavesAnEighthAndEmptyFooterAQuarterInch) {
    RecordingDeviceContext dc;
    ListPrintJob job;
    job.resolution = 300;
    job.pageSetup.header.clear();
    job.pageSetup.footer.clear();
    const Rect inner = drawListPageFrame(dc, {2, 2, 2398, 3000}, job, 1, 50);
    EXPECT_EQ(inner, (Rect{2, 2 + 37, 2398, 3000 - 75}));
    EXPECT_TRUE(dc.opsOf(Kind::TextOut).empty());
    EXPECT_TRUE(dc.opsOf(Kind::LineTo).empty());
    EXPECT_EQ(cutListPageEdge({0, 0, 100, 100}, 300, false), (Rect{0, 0, 100, 63}));
    EXPECT_EQ(cutListPageEdge({0, 0, 100, 100}, 300, true), (Rect{0, 0, 63, 100}));
}

// Heights 3 and 2 fill a 5-line column, and adding the 1 would make 6, so column two starts at
// index 2. The 9 is taller than a column and stands alone. Four columns at two a page make two
// pages. pageFirst counts pages from 1 and returns the entry count, 6, past the last page.
TEST(ListPrinting, ColumnsTakeWholeEntriesAndATallEntryGetsAColumnOfItsOwn) {
    // Columns of 5 lines, two to a page.
    const ColumnPagination p = paginateColumns({3, 2, 1, 4, 9, 1}, 2, 5);
    EXPECT_EQ(p.columnFirst, (std::vector<int>{0, 2, 4, 5}));
    EXPECT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.pageFirst(1, 6), 0);
    EXPECT_EQ(p.pageFirst(2, 6), 4);
    EXPECT_EQ(p.pageFirst(3, 6), 6);
    EXPECT_EQ(p.columnEnd(3, 6), 6);
    // A column too small for anything still places every entry once.
    EXPECT_EQ(paginateColumns({4, 4, 4}, 1, 0).columnFirst, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(paginateColumns({}, 2, 5).pageCount(), 1);
}

// The result holds each page's first entry. In the first case 20 / 6 gives 3 rows of 3, so 9
// entries a page, and 3 × 300 fits 3000. In the second case, 4 rows would need 1280 units.
TEST(ListPrinting, RowsStopAtTheLinesAndAtTheBodysBottom) {
    // 3 per row, rows of 6 lines, 20 lines a page: 3 rows by lines.
    EXPECT_EQ(paginateRows(20, 3, 6, 20, 300, 3000), (std::vector<int>{0, 9, 18}));
    // Truncated line counts would allow 4 rows, but only 3 rows of 320 units fit 1000.
    EXPECT_EQ(paginateRows(8, 1, 5, 20, 320, 1000), (std::vector<int>{0, 3, 6}));
    // A row shorter than one line still advances.
    EXPECT_EQ(paginateRows(3, 1, 0, 0, 10, 5), (std::vector<int>{0, 1, 2}));
    // With no entries there is still one page, starting at 0.
    EXPECT_EQ(paginateRows(0, 2, 5, 20, 300, 3000), (std::vector<int>{0}));
}
