// The glossary printout, the list and diskette labels, drawn on recorded 300-dpi pages.
#include "glossary/glossary_printout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/print/page_sink.h"
#include "platform/print/print_job.h"

namespace ledgerly {
namespace {

using Kind = RecordedOp::Kind;
using namespace std::chrono;

constexpr int kLine = 50;  // the recording font model: tmHeight is the font height
// An 8 × 10.5-inch page with empty header and footer: the body starts 2 units and 1/8 inch down
// and leaves 2 units and 1/4 inch at the bottom, so 60 lines of 50 units fit.
constexpr int kTop = 2 + 300 / 8;
constexpr int kRight = 2400 - 2;
constexpr int kLinesPerPage = 60;

GlossaryEntry entry(std::string title, std::string text = "Text") {
    GlossaryEntry e;
    e.title = std::move(title);
    e.subject = "Subject";
    e.date = year{1993} / January / 5;
    e.glossary = std::move(text);
    return e;
}

// A text of n lines "L0" to "L<n-1>".
std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += (i ? "\n" : "") + ("L" + std::to_string(i));
    }
    return text;
}

GlossaryPrintSettings settingsFor(std::vector<GlossaryEntry> entries, int kind = 0) {
    GlossaryPrintSettings s;
    s.header.printKind = static_cast<std::int16_t>(kind);
    s.options = "0100000000";
    s.printFont = FontDesc{.height = -kLine, .faceName = QStringLiteral("Arial")};
    s.entries = std::move(entries);
    s.pageSetup.header.clear();
    s.pageSetup.footer.clear();
    s.documentName = QStringLiteral("Words.gls");
    return s;
}

struct Printed {
    RecordingPageSink sink;
    int pages = 0;
    explicit Printed(bool landscape)
        : sink(300, landscape ? 10.5 : 8.0, landscape ? 8.0 : 10.5, landscape) {}
};

std::unique_ptr<Printed> printAll(GlossaryPrintout& printout, int from = 1,
                                  int to = PrintInfo::kUnknownLastPage, bool landscape = false) {
    auto out = std::make_unique<Printed>(landscape);
    PrintInfo info;
    info.fromPage = from;
    info.toPage = to;
    const PrintResult r = runPrintJob(printout, out->sink, info);
    EXPECT_TRUE(r.ok());
    out->pages = r.pagesPrinted;
    return out;
}

// The texts TextOut put at x, in order.
QStringList textsAt(const RecordingDeviceContext& page, int x) {
    QStringList out;
    for (const RecordedOp& op : page.opsOf(Kind::TextOut)) {
        if (op.x == x) {
            out.push_back(op.text);
        }
    }
    return out;
}

QStringList drawnLines(const RecordingDeviceContext& page) {
    QStringList out;
    for (const RecordedOp& op : page.opsOf(Kind::DrawTextLine)) {
        out.push_back(op.text);
    }
    return out;
}

bool hasRule(const RecordingDeviceContext& page, Rect line) {
    for (const RecordedOp& op : page.opsOf(Kind::LineTo)) {
        if (op.rect == line) {
            return true;
        }
    }
    return false;
}

TEST(GlossaryPagination, EntriesGoWholeAndATallEntryRunsOverPages) {
    using P = std::vector<GlossaryPageStart>;
    // 25-line entries (21 text lines): two to a 60-line page, the third starts the next.
    EXPECT_EQ(paginateGlossaryList({21, 21, 21}, 60), (P{{0, 0}, {2, 0}}));
    // Exactly full pages.
    EXPECT_EQ(paginateGlossaryList({26, 26, 1}, 60), (P{{0, 0}, {2, 0}}));
    // A 130-line text: 57 lines under its heading, 60 on the next page, 13 and the blank line on
    // the third, where the entry after it still fits.
    EXPECT_EQ(paginateGlossaryList({1, 130, 1}, 60), (P{{0, 0}, {1, 0}, {1, 57}, {1, 117}}));
    // A text ending exactly at a page's end leaves no room for the next entry there.
    EXPECT_EQ(paginateGlossaryList({117, 1}, 60), (P{{0, 0}, {0, 57}, {1, 0}}));
    EXPECT_EQ(paginateGlossaryList({}, 60), (P{{0, 0}}));
}

TEST(GlossaryListPrintout, EntryBoxGeometry) {
    GlossaryPrintout p(settingsFor({entry("Apple", "Red\r\nround"), entry("Pear")}));
    const auto out = printAll(p);
    ASSERT_EQ(out->pages, 1);
    const RecordingDeviceContext& page = out->sink.page(0);
    const int m = 15;      // 0.05 inch
    const int v = 8 * 50;  // 8 widest characters
    const int l = 2;
    EXPECT_EQ(textsAt(page, l + m),
              (QStringList{"Title:", "Subject:", "Date:", "Title:", "Subject:", "Date:"}));
    EXPECT_EQ(textsAt(page, l + v), (QStringList{"Apple", "Subject", "Tuesday, January 05, 1993",
                                                 "Pear", "Subject", "Tuesday, January 05, 1993"}));
    const auto outs = page.opsOf(Kind::TextOut);
    EXPECT_EQ(outs[2].y, kTop + kLine);  // the subject line
    EXPECT_EQ(outs[4].y, kTop + 2 * kLine);

    // The text box: two lines for the two segments, word-wrapped without prefixes.
    const auto boxes = page.opsOf(Kind::DrawText);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, (Rect{l + m, kTop + 3 * kLine, kRight - m, kTop + 5 * kLine}));
    EXPECT_EQ(boxes[0].flags, dt::kWordBreak | dt::kNoPrefix);
    EXPECT_EQ(drawnLines(page), (QStringList{"Red", "round", "Text"}));
    // The second entry follows one blank line below the first box.
    EXPECT_EQ(boxes[1].rect.top, kTop + 6 * kLine + 3 * kLine);

    for (int k : {0, 1, 2, 3, 5}) {
        EXPECT_TRUE(hasRule(page, {l, kTop + k * kLine, kRight, kTop + k * kLine})) << k;
    }
    EXPECT_TRUE(hasRule(page, {l + v - m, kTop, l + v - m, kTop + 3 * kLine}));
    EXPECT_TRUE(hasRule(page, {l, kTop, l, kTop + 5 * kLine}));
    EXPECT_TRUE(hasRule(page, {kRight - 1, kTop, kRight - 1, kTop + 5 * kLine}));
}

TEST(GlossaryListPrintout, LandscapeTakesHalfAnInchOffTheRight) {
    GlossaryPrintout p(settingsFor({entry("Apple")}));
    const auto out = printAll(p, 1, PrintInfo::kUnknownLastPage, true);
    const auto boxes = out->sink.page(0).opsOf(Kind::DrawText);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect.right, 3150 - 2 - 150 - 15);
}

TEST(GlossaryListPrintout, PagesFollowThePaginationAndARangePrintsItsOwnEntries) {
    // Ten 25-line entries: two a page, five pages.
    std::vector<GlossaryEntry> entries;
    for (int i = 0; i < 10; ++i) {
        entries.push_back(entry("E" + std::to_string(i), lines(21)));
    }
    GlossaryPrintout all(settingsFor(entries));
    const auto whole = printAll(all);
    ASSERT_EQ(whole->pages, 5);
    EXPECT_EQ(textsAt(whole->sink.page(4), 2 + 400).front(), "E8");

    GlossaryPrintout some(settingsFor(entries));
    const auto range = printAll(some, 2, 3);
    ASSERT_EQ(range->pages, 2);
    EXPECT_EQ(textsAt(range->sink.page(0), 2 + 400).front(), "E2");
    EXPECT_EQ(range->sink.page(1).texts(), whole->sink.page(2).texts());

    // A preview opened on page 3 shows what the printer got on page 3.
    GlossaryPrintout previewed(settingsFor(entries));
    RecordingDeviceContext third(300, 8.0, 10.5, false, true);
    PrintInfo info;
    info.preview = true;
    info.drawRect = {0, 0, third.horzRes(), third.vertRes()};
    previewed.beginPrinting(third, info);
    info.currentPage = 3;
    previewed.printPage(third, info);
    EXPECT_EQ(third.texts(), whole->sink.page(2).texts());
}

TEST(GlossaryListPrintout, AnEntryTallerThanAPagePrintsEveryLineOverSeveralPages) {
    GlossaryPrintout p(settingsFor({entry("Short"), entry("Long", lines(130)), entry("After")}));
    const auto out = printAll(p);
    ASSERT_EQ(out->pages, 4);
    QStringList printed;
    for (int i = 0; i < out->pages; ++i) {
        printed += drawnLines(out->sink.page(i));
    }
    QStringList expected{"Text"};
    for (int i = 0; i < 130; ++i) {
        expected.push_back(QStringLiteral("L%1").arg(i));
    }
    expected.push_back("Text");
    EXPECT_EQ(printed, expected);
    // The continued parts carry no heading; every drawn line stays inside the body.
    EXPECT_TRUE(textsAt(out->sink.page(2), 2 + 15).isEmpty());
    EXPECT_EQ(textsAt(out->sink.page(3), 2 + 400),
              (QStringList{"After", "Subject", "Tuesday, January 05, 1993"}));
    for (int i = 0; i < out->pages; ++i) {
        for (const RecordedOp& op : out->sink.page(i).opsOf(Kind::DrawTextLine)) {
            EXPECT_LE(op.y + kLine, kTop + kLinesPerPage * kLine) << "page " << i;
        }
    }
}

TEST(GlossaryListPrintout, LongTextsFillEveryPageWithTheLinesTheyWrapInto) {
    // Texts of 3,000 characters: 64 lines counted by the widest character, 34 as they wrap at
    // half that width. Each entry takes one page whole and no page is left blank.
    std::string text;
    while (text.size() < 3000) {
        text += "wordy ";
    }
    std::vector<GlossaryEntry> entries;
    for (int i = 0; i < 40; ++i) {
        entries.push_back(entry("E" + std::to_string(i), text));
    }
    GlossaryPrintout p(settingsFor(entries));
    const auto out = printAll(p);
    ASSERT_EQ(out->pages, 40);
    for (int i = 0; i < out->pages; ++i) {
        const RecordingDeviceContext& page = out->sink.page(i);
        EXPECT_EQ(textsAt(page, 2 + 400).value(0), QString("E%1").arg(i)) << "page " << i + 1;
        const auto boxes = page.opsOf(Kind::DrawText);
        ASSERT_EQ(boxes.size(), 1u) << "page " << i + 1;
        // The box is as tall as the lines drawn in it.
        EXPECT_EQ(boxes[0].rect.height(), drawnLines(page).size() * kLine) << "page " << i + 1;
    }
    EXPECT_EQ(drawnLines(out->sink.page(0)).size(), 34);
}

GlossaryPrintSettings labelSettings(std::vector<GlossaryEntry> entries) {
    GlossaryPrintSettings s = settingsFor(std::move(entries), GlossaryPrintout::Labels);
    s.options[2] = '1';  // centred
    s.header.labelsPerRow = 2;
    s.header.labelWidth = 2.5f;
    s.header.labelGap = 0.1f;
    return s;
}

TEST(DisketteLabels, RowsTitleFontAndTextBoxes) {
    GlossaryPrintout p(labelSettings({entry("Apple", "Red"), entry("Pear", "Green")}));
    const auto out = printAll(p);
    ASSERT_EQ(out->pages, 1);
    const auto boxes = out->sink.page(0).opsOf(Kind::DrawText);
    ASSERT_EQ(boxes.size(), 4u);
    // Labels 2.5 inches wide with a 0.1-inch gap lie 780 units apart.
    EXPECT_EQ(boxes[2].rect.left - boxes[0].rect.left, 780);
    // The title: 0.5 inch top margin and 0.625 inch down, one line of the 24-unit bold font
    // (75 printer units), centred.
    const int t = 2 + 150 + 187;
    EXPECT_EQ(boxes[0].rect, (Rect{2 + 15, t, 2 + 750 - 15, t + 75}));
    EXPECT_EQ(boxes[0].flags, dt::kCenter | dt::kSingleLine | dt::kNoPrefix);
    EXPECT_EQ(boxes[0].font.height, 75);
    EXPECT_EQ(boxes[0].font.weight, 700);
    // Subject, the date and the text below it, down to the label's height.
    EXPECT_EQ(boxes[1].text, "Subject\n01/05/1993\nRed");
    EXPECT_EQ(boxes[1].rect, (Rect{2 + 15, t + 75, 2 + 750 - 15, t + 300}));
    EXPECT_EQ(boxes[1].flags, dt::kWordBreak | dt::kNoPrefix | dt::kCenter);
    EXPECT_EQ(boxes[1].font.height, -kLine);
}

TEST(DisketteLabels, SelectedItemPrintsOneLabelAndTitleOnlyLabelsHoldNothingElse) {
    std::vector<GlossaryEntry> three{entry("A"), entry("B"), entry("C")};
    struct Case {
        int selected;
        const char* title;
    };
    for (const Case c : {Case{2, "C"}, Case{-1, "A"}}) {
        GlossaryPrintSettings s = labelSettings(three);
        s.header.labelOutput = GlossaryDocHeader::kSelectedItem;
        s.header.labelFields = "1000";
        s.selected = c.selected;
        GlossaryPrintout p(s);
        const auto out = printAll(p);
        ASSERT_EQ(out->pages, 1);
        const auto boxes = out->sink.page(0).opsOf(Kind::DrawText);
        ASSERT_EQ(boxes.size(), 1u) << c.selected;
        EXPECT_EQ(boxes[0].text, c.title);
        EXPECT_TRUE(boxes[0].flags & dt::kCenter);
    }

    // Left alignment from the list preferences, and no title when it is not chosen.
    GlossaryPrintSettings s = labelSettings({entry("A")});
    s.options[2] = '0';
    s.header.labelFields = "0001";
    GlossaryPrintout left(s);
    const auto boxes = printAll(left)->sink.page(0).opsOf(Kind::DrawText);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Text");
    EXPECT_EQ(boxes[0].flags, dt::kWordBreak | dt::kNoPrefix);
}

TEST(DisketteLabels, SizesFromADamagedFileStillPrintEveryPage) {
    struct Case {
        float height, width, gap;
        std::int16_t perRow;
    };
    const Case cases[] = {
        {3e38f, 3e38f, 3e38f, 32767}, {-5.0f, -1.0f, -3e38f, -4}, {0.0001f, 0.0001f, 0.0f, 1}};
    for (const Case& c : cases) {
        GlossaryPrintSettings s = labelSettings({entry("A"), entry("B"), entry("C")});
        s.header.labelHeight = c.height;
        s.header.labelWidth = c.width;
        s.header.labelGap = c.gap;
        s.header.labelsPerRow = c.perRow;
        GlossaryPrintout p(s);
        EXPECT_GE(printAll(p)->pages, 1) << c.height;
    }
}

TEST(DisketteLabels, RowsStayOnThePage) {
    // One-inch labels, two a row: the rows of a page end before the label text would run past
    // the body's bottom.
    std::vector<GlossaryEntry> entries(40, entry("X"));
    GlossaryPrintout p(labelSettings(entries));
    const auto out = printAll(p);
    ASSERT_GE(out->pages, 2);
    int total = 0;
    for (int i = 0; i < out->pages; ++i) {
        for (const RecordedOp& op : out->sink.page(i).opsOf(Kind::DrawText)) {
            EXPECT_LE(op.rect.bottom, 3150 - 2 - 150) << "page " << i;
            total += op.text == "X" ? 1 : 0;
        }
    }
    EXPECT_EQ(total, 40);
}

}  // namespace
}  // namespace ledgerly
