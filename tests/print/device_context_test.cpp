// The device contexts: DrawText formatting on the recording device, fonts and metrics of the
// painter device.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "platform/print/painter_device_context.h"
#include "platform/print/recording_device_context.h"
#include "platform/print/text_layout.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

namespace {

// Recording font of height 20: every character is 10 units wide.
RecordingDeviceContext makeDc() {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -20, .faceName = QStringLiteral("Arial")});
    return dc;
}

// Cuts the text into the lines its spans mark, by start and length in UTF-16 units.
std::vector<QString> lineTexts(const QString& text, const std::vector<LineSpan>& spans) {
    std::vector<QString> out;
    for (const LineSpan& s : spans) {
        out.push_back(text.mid(s.start, s.length));
    }
    return out;
}

}  // namespace

// At 10 units a character, a line may fill its width exactly ("abcd" is 40). A blank at the break
// stays on its line even past the width: "one two " is 80 units on a 75-unit line.
TEST(TextLayout, BreaksLinesAsTheTableSays) {
    struct Case {
        QString text;
        int width;
        bool wrap;
        std::vector<QString> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 1000, true, {"one two three"}},
        // Breaks after the last blank that fits; the blank stays on its line.
        {"one two three", 75, true, {"one two ", "three"}},
        {"one  two", 40, true, {"one  ", "two"}},
        // A word wider than the line breaks at the last character that fits.
        {"abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
        // CR LF and LF end lines; a trailing line end leaves an empty last line.
        {"a\r\nb\nc\r\n", 1000, true, {"a", "b", "c", ""}},
        // Without word wrap a long line stays one line.
        {"one two three", 40, false, {"one two three"}},
        {"", 100, true, {""}},
    };
    RecordingDeviceContext dc = makeDc();
    // Tab stops every 80 units.
    TextMeasure measure(dc, 80);
    for (const Case& c : cases) {
        EXPECT_EQ(lineTexts(c.text, breakLines(c.text, measure, c.width, c.wrap)), c.lines)
            << c.text.toStdString() << " width " << c.width;
    }
}

TEST(TextLayout, TabsAdvanceToTheNextStop) {
    RecordingDeviceContext dc = makeDc();
    TextMeasure measure(dc, 80);
    EXPECT_EQ(measure.width(u"\t"), 80);
    EXPECT_EQ(measure.width(u"abc\t"), 80);
    // A tab always moves to the next multiple of 80: "abcdefgh" ends exactly on 80, so the tab
    // goes on to 160 and the x ends at 170.
    EXPECT_EQ(measure.width(u"abcdefgh\tx"), 170);
    EXPECT_EQ(measure.width(u"\t\tx"), 170);
}

// The dots take 30 units and the room left is shared by both ends, with the front taking any odd
// character. At 60, 30 units remain for "ab" and "h"; below 30 nothing at all is shown, and the
// two-unit emoji is kept or dropped whole.
TEST(TextLayout, ElidesInTheMiddleToTheWidthWithoutSplittingACharacter) {
    RecordingDeviceContext dc;
    dc.selectFont(FontDesc{.height = -20});                       // 10 units a character
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    struct Case {
        QString text;
        int width;
        QString shown;
    } cases[] = {
        {"abcdef", 60, "abcdef"},           {"abcdef", 59, "a...f"},    {"abcdefgh", 70, "ab...gh"},
        {"abcdefgh", 60, "ab...h"},         {"abcdef", 30, "..."},      {"abcdef", 29, ""},
        {"a" + emoji + "bcd", 59, "a...d"}, {"abcd" + emoji, 59, "ab..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elideMiddle(dc, c.text, c.width), c.shown)
            << c.text.toStdString() << " " << c.width;
    }
}

// In a rectangle spanning 10 to 110 across and 10 to 70 down: centring gives 10 + (100 − 40) / 2 =
// 40, right alignment 110 − 40 = 70, vertical centring 10 + (60 − 20) / 2 = 30 and bottom
// alignment 70 − 20 = 50.
TEST(DrawText, AlignsSingleLinesInTheRectangle) {
    struct Case {
        unsigned flags;
        int x;
        int y;
    };
    // "abcd" is 40 wide and 20 high in a rectangle 100 × 60 at (10, 10).
    const std::vector<Case> cases = {
        {dt::kSingleLine, 10, 10},
        {dt::kSingleLine | dt::kCenter, 40, 10},
        {dt::kSingleLine | dt::kRight, 70, 10},
        {dt::kSingleLine | dt::kCenter | dt::kVCenter, 40, 30},
        {dt::kSingleLine | dt::kBottom, 10, 50},
    };
    for (const Case& c : cases) {
        // A new context for each case, so the op list holds only this case's pieces.
        RecordingDeviceContext dc = makeDc();
        Rect r{10, 10, 110, 70};
        // The return value is the height drawn: one line of 20.
        EXPECT_EQ(dc.drawText("abcd", r, c.flags | dt::kNoPrefix), 20);
        const auto pieces = dc.opsOf(Kind::DrawTextLine);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].x, c.x) << c.flags;
        EXPECT_EQ(pieces[0].y, c.y) << c.flags;
        EXPECT_EQ(pieces[0].text, "abcd");
        EXPECT_EQ(pieces[0].flags, 1u) << "clipped to the rectangle";
    }
}

TEST(DrawText, WordBreakDrawsLineUnderLineAndPrefixIsKept) {
    RecordingDeviceContext dc = makeDc();
    Rect r{0, 100, 95, 400};
    // With kNoPrefix the ampersand is an ordinary 10-unit character. "&one two" is 80 and fits in
    // 95, "three" goes below, and two lines of 20 return 40.
    EXPECT_EQ(dc.drawText("&one two three", r, dt::kWordBreak | dt::kNoPrefix), 40);
    const auto pieces = dc.opsOf(Kind::DrawTextLine);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "&one two ");
    EXPECT_EQ(pieces[1].text, "three");
    EXPECT_EQ(pieces[1].y, 120);
}

TEST(DrawText, ExpandsTabsAndCalculatesTheRectangle) {
    RecordingDeviceContext dc = makeDc();
    Rect r{0, 0, 1000, 100};
    // The last argument sets tab stops 50 apart; the line is recorded as two pieces split at the
    // tab, the second starting at x 50.
    dc.drawText("ab\tcd", r, dt::kSingleLine | dt::kExpandTabs, 50);
    const auto pieces = dc.opsOf(Kind::DrawTextLine);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].x, 50);
    EXPECT_EQ(pieces[1].text, "cd");

    Rect calc{0, 0, 1000, 0};
    // The rectangle grows to the longest line (four characters, 40) and to two lines of 20 from
    // its top at 0; nothing is recorded.
    EXPECT_EQ(dc.drawText("ab\ncdef", calc, dt::kCalcRect), 40);
    EXPECT_EQ(calc.right, 40);
    EXPECT_EQ(calc.bottom, 40);
    EXPECT_EQ(dc.opsOf(Kind::DrawTextLine).size(), 2u) << "calculating draws nothing";
}

TEST(PainterDeviceContext, FontsResolveToMetricCompatibleFaces) {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterDeviceContext dc(painter, 300, 300, 2400, 3150, false);
    dc.selectFont(FontDesc{.height = -50, .faceName = QStringLiteral("Arial")});
    // Arial is asked for and its metric-compatible Liberation face is expected in its place, as
    // with Courier New below.
    EXPECT_EQ(QFontInfo(PainterDeviceContext::makeFont(dc.currentFont(), 300)).family(),
              "Liberation Sans");
    // A negative height of 50 gives a cell 56 high.
    EXPECT_EQ(dc.textMetrics().tmHeight, 56);
    EXPECT_GT(dc.textMetrics().tmMaxCharWidth, dc.textMetrics().tmAveCharWidth);

    dc.selectFont(FontDesc{.height = -50, .faceName = QStringLiteral("Courier New")});
    EXPECT_EQ(QFontInfo(PainterDeviceContext::makeFont(dc.currentFont(), 300)).family(),
              "Liberation Mono");
    // In the monospaced face every character has the same width, equal to the average width.
    EXPECT_EQ(dc.textWidth("iiii"), dc.textWidth("MMMM"));
    EXPECT_EQ(dc.textWidth("MMMM"), 4 * dc.textMetrics().tmAveCharWidth);

    // A positive height is the cell height.
    dc.selectFont(FontDesc{.height = 56, .faceName = QStringLiteral("Arial")});
    EXPECT_NEAR(dc.textMetrics().tmHeight, 56, 1);

    // No font or the system font: the device's 12-point default.
    dc.selectFont(FontDesc{});
    // 12 points at 300 per inch is 12 × 300 / 72 = 50 pixels.
    EXPECT_EQ(QFontInfo(PainterDeviceContext::makeFont(dc.currentFont(), 300)).pixelSize(), 50);
}

TEST(PainterDeviceContext, DrawsTextAndRulesWhereAsked) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that painting ends before the pixels are read.
        QPainter painter(&image);
        PainterDeviceContext dc(painter, 300, 300, 400, 200, false);
        dc.selectFont(FontDesc{.height = -40, .faceName = QStringLiteral("Arial")});
        dc.textOut(10, 10, "HHHH");
        dc.selectPen(PenStyle::Solid, 3);
        dc.moveTo(0, 150);
        dc.lineTo(400, 150);
        dc.fillRect({300, 0, 310, 10}, 0);
    }
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(200, 150));
    EXPECT_TRUE(dark(305, 5));
    EXPECT_FALSE(dark(200, 100));
    bool inked = false;
    for (int x = 10; x < 120; ++x) {
        // Row 30 is 20 pixels below the text's top at y 10, inside text 40 high, so some pixel on
        // it must be inked.
        inked = inked || dark(x, 30);
    }
    EXPECT_TRUE(inked) << "the text lies below its top y";
    for (int x = 0; x < 400; ++x) {
        // Only x below 200 counts, because the filled square from x 300 to 310 is also dark on row
        // 5.
        EXPECT_FALSE(dark(x, 5) && x < 200) << "nothing above the text's top at x " << x;
    }
}
