// The text page frame: header, footer, their rules and the body left between them.
#include <gtest/gtest.h>

#include "platform/print/recording_device_context.h"
#include "text/text_page_frame.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

// With h = 50 the quarter line is 12: the rules sit at 62 and 3088, and the body runs from 74 to
// 3076.
TEST(TextPageFrame, HeaderAtTopRulesAtQuarterLinesFooterAtBottom) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -50, .faceName = QStringLiteral("Courier New")});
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
    EXPECT_EQ(rules[0].rect, (Rect{0, h + h / 4, 2400, h + h / 4}));
    EXPECT_EQ(rules[1].rect, (Rect{0, 3150 - h - h / 4, 2400, 3150 - h - h / 4}));

    EXPECT_EQ(body, (Rect{0, h + 2 * (h / 4), 2400, 3150 - h - 2 * (h / 4)}));
}

// The header is 12 + 300 + 10 = 322 characters, which is 8050 units against a width of 2400.
// Eliding keeps the head and tail with "..." between them and fills the width exactly at 2400 / 25
// = 96 characters. The footer, which already fits, is drawn unchanged.
TEST(TextPageFrame, AHeaderWiderThanThePageIsElidedInTheMiddle) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -50});  // 25 units a character
    const QString path = "File: /docs/" + QString(300, 'x') + "/notes.txt";
    drawTextPageFrame(dc, {0, 0, 2400, 3150}, path, "Page: 1");
    const auto texts = dc.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].text.startsWith("File: /docs/x"));
    EXPECT_TRUE(texts[0].text.endsWith("x/notes.txt"));
    EXPECT_TRUE(texts[0].text.contains("..."));
    // textWidth measures with the same per-character width as the drawing, so an exact 2400 means
    // no room is wasted and nothing spills past the edge.
    EXPECT_EQ(dc.textWidth(texts[0].text), 2400);  // 96 characters exactly
    EXPECT_EQ(texts[1].text, "Page: 1");
}

// Empty strings draw nothing and return the draw rectangle unchanged.
TEST(TextPageFrame, EmptyHeaderAndFooterLeaveTheWholePageToTheBody) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -42});
    const Rect draw{10, 20, 1000, 2000};
    EXPECT_EQ(drawTextPageFrame(dc, draw, "", ""), draw);
    EXPECT_TRUE(dc.opsOf(Kind::TextOut).empty());
    EXPECT_TRUE(dc.opsOf(Kind::LineTo).empty());
    // h = 42: quarter lines are 10 (integer division).
    EXPECT_EQ(drawTextPageFrame(dc, draw, "", "Page: 1"), (Rect{10, 20, 1000, 2000 - 42 - 20}));
    // The header-only top is 20 + 42 + 20 = 82.
    EXPECT_EQ(drawTextPageFrame(dc, draw, "H", ""), (Rect{10, 20 + 42 + 20, 1000, 2000}));
}
