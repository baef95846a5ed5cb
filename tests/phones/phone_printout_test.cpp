// The telephone printout in its five modes, drawn on recorded 300-dpi pages.
#include "phones/phone_printout.h"

#include <gtest/gtest.h>

#include "platform/print/page_sink.h"
#include "platform/print/print_job.h"

using namespace ledgerly;
using Kind = RecordedOp::Kind;

namespace {

constexpr int kLine = 50;  // the recording font model: tmHeight is the font height

PhoneEntry entry(const std::string& first, const std::string& last, const std::string& home = {},
                 const std::string& work = {}, const std::string& fax = {}) {
    PhoneEntry e;
    e.firstName = first;
    e.lastName = last;
    e.homePhone = home;
    e.workPhone = work;
    e.fax = fax;
    e.numPhone = e.countPhones();
    return e;
}

PhonePrintSettings settingsFor(std::vector<PhoneEntry> entries, int mode) {
    PhonePrintSettings s;
    s.header.printMode = static_cast<std::int16_t>(mode);
    s.options = "0100000000";
    s.printerFont = FontDesc{.height = -kLine, .faceName = QStringLiteral("Arial")};
    s.returnAddressFont = FontDesc{.height = -40, .faceName = QStringLiteral("Arial")};
    for (const PhoneEntry& e : entries) {
        s.names.push_back(QString::fromStdString(e.firstName + " " + e.lastName));
    }
    s.entries = std::move(entries);
    s.documentName = QStringLiteral("Phones: Untitled1");
    return s;
}

struct Printed {
    RecordingPageSink sink;
    int pages = 0;
};

// Runs a whole job (or pages from..to) on recorded pages.
std::unique_ptr<Printed> printAll(PhonePrintout& printout, int from = 1,
                                  int to = PrintInfo::kUnknownLastPage) {
    auto out = std::make_unique<Printed>();
    PrintInfo info;
    info.fromPage = from;
    info.toPage = to;
    const PrintResult r = runPrintJob(printout, out->sink, info);
    EXPECT_TRUE(r.ok());
    out->pages = r.pagesPrinted;
    return out;
}

std::vector<RecordedOp> textOuts(const RecordingDeviceContext& dc, TextAlign align) {
    std::vector<RecordedOp> out;
    for (const RecordedOp& op : dc.opsOf(Kind::TextOut)) {
        if (op.align == align) {
            out.push_back(op);
        }
    }
    return out;
}

}  // namespace

TEST(DirectoryPrintout, HeadingsTakeTwoLinesAndNumbersOneLineEach) {
    PhonePrintout p(settingsFor(
        {entry("Ann", "Lee", "111", "222", "333"), entry("Bob", "Ray"), entry("Bea", "Cox", "444")},
        PhonePrintout::Expanded));
    const auto out = printAll(p);
    ASSERT_EQ(out->pages, 1);
    const RecordingDeviceContext& page = out->sink.page(0);
    // Body top: 2 units in, then header line + 2 quarter lines.
    const int top = 2 + kLine + 2 * (kLine / 4);
    const auto names = page.opsOf(Kind::DrawText);
    ASSERT_EQ(names.size(), 3u);
    const auto left = textOuts(page, TextAlign::Left);
    // The file name header, then the headings "A" and "B" only (Bea follows Bob's letter).
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[1].text, "A");
    EXPECT_EQ(left[1].y, top);
    EXPECT_EQ(names[0].text, "Ann Lee");
    EXPECT_EQ(names[0].rect.top, top + 2 * kLine);
    const auto numbers = textOuts(page, TextAlign::Right);
    ASSERT_EQ(numbers.size(), 1u + 4u);  // header time, then numbers
    EXPECT_EQ(numbers[1].text, "111 (H)");
    EXPECT_EQ(numbers[1].y, top + 2 * kLine);
    EXPECT_EQ(numbers[2].text, "222 (W)");
    EXPECT_EQ(numbers[3].text, "333 (F)");
    EXPECT_EQ(numbers[3].y, top + 4 * kLine);
    EXPECT_EQ(left[2].text, "B");
    EXPECT_EQ(left[2].y, top + 5 * kLine);
    EXPECT_EQ(names[1].rect.top, top + 7 * kLine);
    // Bob has no numbers and still takes one line.
    EXPECT_EQ(names[2].rect.top, top + 8 * kLine);
    EXPECT_EQ(numbers[4].text, "444 (H)");
    // Names stop at the divider, 9 widest characters from the right, less 3 units.
    const int right = 2400 - 2;
    EXPECT_EQ(names[0].rect.left, 2 + 3);
    EXPECT_EQ(names[0].rect.right, right - 9 * kLine - 3);
    EXPECT_EQ(numbers[1].x, right - 12);
    EXPECT_EQ(names[0].flags, dt::kNoPrefix | dt::kSingleLine);
}

TEST(DirectoryPrintout, CompactColumnsNeverSplitAnEntryAndPagesFollowThePagination) {
    // 160 entries of three numbers under ten letters: several pages of two columns.
    std::vector<PhoneEntry> entries;
    for (int i = 0; i < 160; ++i) {
        const std::string last(1, static_cast<char>('A' + i / 16));
        entries.push_back(entry(last + "name", std::to_string(i), "1", "2", "3"));
    }
    PhonePrintout p(settingsFor(entries, PhonePrintout::Compact));
    const auto all = printAll(p);
    ASSERT_GE(all->pages, 5);
    ASSERT_EQ(p.pageCount(), all->pages);
    const int bottom = 3150 - 2 - 300 / 8 - kLine - 2 * (kLine / 4);
    for (int i = 0; i < all->pages; ++i) {
        const RecordingDeviceContext& page = all->sink.page(i);
        // Every entry printed on a page shows its three numbers there, above the body's bottom.
        const auto names = page.opsOf(Kind::DrawText);
        EXPECT_EQ(textOuts(page, TextAlign::Right).size(), 1 + 3 * names.size()) << "page " << i;
        for (const RecordedOp& n : textOuts(page, TextAlign::Right)) {
            EXPECT_LE(n.y + kLine, bottom);
        }
        // Two framed columns with the gap of 0.04 inch either side of the middle.
        const auto frames = page.opsOf(Kind::Rectangle);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].rect.right, (2398 - 2) / 2 - 12);
        EXPECT_EQ(frames[1].rect.left, (2398 - 2) / 2 + 12);
    }

    // Pages 2 to 3 alone hold the entries the pagination placed there.
    PhonePrintout again(settingsFor(entries, PhonePrintout::Compact));
    const auto some = printAll(again, 2, 3);
    ASSERT_EQ(some->pages, 2);
    const std::vector<int>& first = p.pageFirst();
    const auto firstName = [](const RecordingDeviceContext& page) {
        return page.opsOf(Kind::DrawText).front().text;
    };
    EXPECT_EQ(
        firstName(some->sink.page(0)),
        QString::fromStdString(entries[first[1]].firstName + " " + entries[first[1]].lastName));
    EXPECT_EQ(some->sink.page(1).opsOf(Kind::DrawText).size(),
              static_cast<size_t>(first[3] - first[2]));
    EXPECT_EQ(some->sink.page(1).texts(), all->sink.page(2).texts());

    // Preview of page 3 draws what the printer got on page 3.
    PhonePrintout previewed(settingsFor(entries, PhonePrintout::Compact));
    RecordingDeviceContext dc(300, 8.0, 10.5, false, true);
    PrintInfo info;
    info.preview = true;
    info.drawRect = {0, 0, dc.horzRes(), dc.vertRes()};
    previewed.beginPrinting(dc, info);
    info.currentPage = 1;
    previewed.printPage(dc, info);
    RecordingDeviceContext third(300, 8.0, 10.5, false, true);
    info.currentPage = 3;
    previewed.printPage(third, info);
    EXPECT_EQ(third.texts(), all->sink.page(2).texts());

    // The last page ends with the last entry.
    const auto last = all->sink.page(all->pages - 1).opsOf(Kind::DrawText);
    EXPECT_EQ(last.back().text, "Jname 159");
}

TEST(DirectoryPrintout, ThreeEntriesMakeOnePageAndAnOversizedEntryIsCut) {
    PhonePrintout three(
        settingsFor({entry("A", "1"), entry("B", "2"), entry("C", "3")}, PhonePrintout::Compact));
    EXPECT_EQ(printAll(three)->pages, 1);

    // A font so large that a column holds two lines: every entry gets its column, cut there.
    PhonePrintSettings s = settingsFor({entry("Ann", "Lee", "1", "2", "3"), entry("Bo", "X", "4")},
                                       PhonePrintout::Expanded);
    s.printerFont.height = -1200;
    PhonePrintout huge(s);
    const auto out = printAll(huge);
    EXPECT_EQ(out->pages, 2);
}

TEST(DirectoryPrintout, EmptyHeaderAndFooterLeaveAnEighthAndAQuarterInch) {
    PhonePrintSettings s = settingsFor({entry("Ann", "Lee", "1")}, PhonePrintout::Compact);
    s.pageSetup.header.clear();
    s.pageSetup.footer.clear();
    PhonePrintout p(s);
    const auto out = printAll(p);
    const RecordingDeviceContext& page = out->sink.page(0);
    EXPECT_EQ(page.opsOf(Kind::TextOut).front().text, "A");
    EXPECT_EQ(page.opsOf(Kind::TextOut).front().y, 2 + 300 / 8);
    int lowest = 0;
    for (const RecordedOp& rule : page.opsOf(Kind::LineTo)) {
        lowest = std::max(lowest, rule.rect.bottom);
    }
    // Page 10.5 inches: 2 units, the 1/8-inch cut and the empty footer's 1/4 inch.
    EXPECT_LE(lowest, page.vertRes() - 300 / 4);
    EXPECT_GT(lowest, page.vertRes() - 2 - 300 / 8 - 300 / 4 - kLine);
}

TEST(LabelPrintout, ThreeToARowStartAtTheGapsAndCompanyAloneHasNoBlankLine) {
    std::vector<PhoneEntry> entries;
    for (int i = 0; i < 4; ++i) {
        PhoneEntry e = entry("First", "Last");
        e.company = "Acme " + std::to_string(i);
        e.homeAddress = "1 Road\r\nTown\r\nState";
        entries.push_back(e);
    }
    PhonePrintSettings s = settingsFor(entries, PhonePrintout::Labels);
    s.header.labelWidth = 2.5f;
    s.header.labelGap = 0.125f;
    s.header.labelsPerRow = 3;
    s.header.labelLeftMargin = 0.0f;
    s.header.labelFields = "001";
    PhonePrintout p(s);
    const auto out = printAll(p);
    const auto boxes = out->sink.page(0).opsOf(Kind::DrawText);
    ASSERT_EQ(boxes.size(), 4u);
    const int m = 15;  // 0.05 inch
    const int left = 2;
    EXPECT_EQ(boxes[0].rect.left - m - left, 0);
    EXPECT_EQ(boxes[1].rect.left - m - left, 787);
    EXPECT_EQ(boxes[2].rect.left - m - left, 1574);
    EXPECT_EQ(boxes[3].rect.top, boxes[0].rect.top + 300);  // the next row, one label lower
    EXPECT_EQ(boxes[0].rect.top, 2 + 150);
    EXPECT_EQ(boxes[0].text, "Acme 0\n1 Road \nTown \nState");
    EXPECT_EQ(boxes[0].flags, dt::kNoPrefix | dt::kWordBreak);
    // The three address lines print as three lines under the company.
    QStringList lines;
    for (const RecordedOp& op : out->sink.page(0).opsOf(Kind::DrawTextLine)) {
        if (op.x < 787) {
            lines << op.text.trimmed();
        }
    }
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Acme 0", "1 Road", "Town", "State"}));
}

TEST(LabelPrintout, TextsFollowTheFieldsAndAddressChoice) {
    PhoneEntry e = entry("Ann", "Lee");
    e.company = "Acme";
    e.homeAddress = "Home St";
    e.businessAddress = "Work Ave";
    struct Case {
        std::string fields;
        bool business, envelope;
        QString text;
    };
    const Case cases[] = {
        {"110", false, false, "Ann Lee\nHome St"},
        {"100", false, false, "Ann \nHome St"},
        {"011", true, false, "Lee\nAcme\nWork Ave"},
        {"111", false, true, "Ann Lee\r\nAcme\r\nHome St"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phoneLabelText(e, c.fields, c.business, c.envelope), c.text)
            << c.fields << c.envelope;
    }
}

TEST(EnvelopePrintout, StampBoxIsAFramedThreeQuarterInchSquareWithItsTextCentred) {
    PhoneEntry e = entry("Ann", "Lee");
    e.homeAddress = "1 Road";
    PhonePrintSettings s = settingsFor({e, entry("Bo", "Ray")}, PhonePrintout::Envelopes);
    s.header.envelopeRange = PhoneDocHeader::kEntireList;
    PhonePrintout p(s);
    const auto out = printAll(p, 1, PrintInfo::kUnknownLastPage);
    EXPECT_EQ(out->pages, 2);  // one envelope a page
    const RecordingDeviceContext& page = out->sink.page(0);
    const auto frames = page.opsOf(Kind::FrameRect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect.width(), 225);
    EXPECT_EQ(frames[0].rect.height(), 225);
    const int width = static_cast<int>(8.875f * 300);
    EXPECT_EQ(frames[0].rect.right, width - 75);
    const auto texts = page.opsOf(Kind::DrawText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "FIRST CLASS");
    EXPECT_EQ(texts[1].text, "Place\nStamp\nHere");
    EXPECT_EQ(texts[1].rect, frames[0].rect);
    EXPECT_EQ(texts[1].flags & dt::kCenter, dt::kCenter);
    EXPECT_EQ(texts[2].text, "Ann Lee\r\n1 Road");
    EXPECT_EQ(texts[3].text, "Type here your return address.");
    EXPECT_EQ(texts[3].font.height, -40);  // the return-address font for that part alone
    EXPECT_EQ(texts[3].rect.bottom - texts[3].rect.top, 6 * 40);
    EXPECT_EQ(texts[2].font.height, -kLine);
}

TEST(RolodexPrintout, ACardWithoutNumbersStillShowsTheirLabels) {
    PhoneEntry e = entry("Ann", "Lee");
    e.notes = "Call after noon";
    PhonePrintout p(settingsFor({e}, PhonePrintout::Rolodex));
    const auto out = printAll(p);
    const RecordingDeviceContext& page = out->sink.page(0);
    const auto texts = page.opsOf(Kind::DrawText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Ann\nLee\n\n");
    EXPECT_EQ(texts[1].text, " (H)\n (W)\n (F)");
    EXPECT_EQ(texts[1].flags & dt::kRight, dt::kRight);
    EXPECT_EQ(texts[2].font.height, -kLine * 5 / 8);  // address and notes in the small font
    EXPECT_EQ(texts[3].text, "Call after noon");
    const auto pens = page.opsOf(Kind::SelectPen);
    const bool thickRule =
        std::any_of(pens.begin(), pens.end(), [](const RecordedOp& op) { return op.x == 8; });
    EXPECT_TRUE(thickRule);
    const auto rule = page.opsOf(Kind::LineTo);
    ASSERT_FALSE(rule.empty());
    EXPECT_EQ(rule[0].rect.top, 2 + 150 + 3 * kLine);
}

TEST(RolodexPrintout, CardsFarOffThePageAreSkippedNotWrappedAround) {
    // Thousands of cards to a row with a huge gap: positions beyond what device units hold.
    PhonePrintSettings s =
        settingsFor(std::vector<PhoneEntry>(3000, entry("Ann", "Lee")), PhonePrintout::Rolodex);
    s.header.rolodexPerRow = 32767;
    s.header.rolodexGap = 1.0e9f;
    PhonePrintout p(s);
    const auto out = printAll(p);
    EXPECT_EQ(out->pages, 1);
    const auto rules = out->sink.page(0).opsOf(Kind::LineTo);
    ASSERT_FALSE(rules.empty());
    EXPECT_LT(rules.size(), 3000u);
    for (const RecordedOp& r : rules) {
        EXPECT_GE(r.rect.left, 0);  // none wrapped round to the left
    }
}

TEST(RolodexPrintout, SelectedItemPrintsTheSelectedEntryOrTheFirst) {
    for (const auto& [selected, expected] :
         std::vector<std::pair<int, std::string>>{{-1, "Ann"}, {0, "Ann"}, {2, "Cy"}}) {
        PhonePrintSettings s = settingsFor({entry("Ann", "A"), entry("Bo", "B"), entry("Cy", "C")},
                                           PhonePrintout::Rolodex);
        s.header.rolodexRange = PhoneDocHeader::kSelectedItem;
        s.selected = selected;
        PhonePrintout p(s);
        const auto out = printAll(p);
        ASSERT_EQ(p.printed().size(), 1u);
        EXPECT_EQ(p.printed()[0].firstName, expected) << selected;
        EXPECT_EQ(out->pages, 1);
    }
}

// Labels and rolodex cards on a partly used sheet: the first page leaves the used labels free,
// the next page starts at the sheet's first label. On a stock the grid is the sheet's, placed
// from its corner (a quarter inch left of and above the printable area here).
TEST(LabelsPrintout, StartLabelAndStockPlaceEveryEntry) {
    std::vector<PhoneEntry> entries;
    for (int i = 0; i < 30; ++i) {
        entries.push_back(entry("N" + std::to_string(i), "Last"));
    }
    struct Case {
        int mode;
        bool stock;
        int perPage;              // entries of a whole page
        int firstLeft, firstTop;  // the first free slot's corner
        int stepX, stepY;
    };
    const int m = 15;
    const Case cases[] = {
        // Typed: 3 across at 2.5 + 0.125, rows of 1 inch from the body (2 + margins); 9 rows
        // fit the recorded page's body.
        {PhonePrintout::Labels, false, 27, 2 + 787, 2 + 150 + 300, 787, 300},
        // Stock: 3 across at 2.75, 10 rows at 1 inch, from the sheet's corner at -75.
        {PhonePrintout::Labels, true, 30, -75 + 56 + 825, -75 + 150 + 300, 825, 300},
        {PhonePrintout::Rolodex, true, 30, -75 + 56 + 825, -75 + 150 + 300, 825, 300},
    };
    for (const Case& c : cases) {
        PhonePrintSettings s = settingsFor(entries, c.mode);
        s.header.labelWidth = s.header.rolodexWidth = 2.5f;
        s.header.labelHeight = s.header.rolodexHeight = 1.0f;
        s.header.labelGap = s.header.rolodexGap = 0.125f;
        s.header.labelsPerRow = s.header.rolodexPerRow = 3;
        s.header.labelTopMargin = s.header.rolodexTopMargin = 0.5f;
        s.header.labelLeftMargin = s.header.rolodexLeftMargin = 0.0f;
        s.sheet.startRow = 2;
        s.sheet.startColumn = 2;
        if (c.stock) {
            s.header.labelGap = s.header.rolodexGap = 0.25f;  // 2.75 inches apart
            s.header.labelLeftMargin = s.header.rolodexLeftMargin = 0.1875f;
            s.sheet.stock = "Sample 3010";
            s.sheet.paperWidth = 8.5f;
            s.sheet.paperHeight = 11.0f;
            s.sheet.rows = 10;
            s.sheet.rowStep = 1.0f;
        }
        PhonePrintout p(s);
        auto out = std::make_unique<Printed>();
        out->sink.setUnprintableMargins(75, 75);
        PrintInfo info;
        ASSERT_TRUE(runPrintJob(p, out->sink, info).ok());
        const std::vector<int>& first = p.pageFirst();
        ASSERT_GE(first.size(), 2u) << c.mode << c.stock;
        EXPECT_EQ(first[1], c.perPage - 4) << "the first page leaves labels 1 to 4 free";

        // Where entry 0 and entry 2 (label 5 and label 7) start on page 1, and page 2's first.
        const auto corner = [&](int page, int at) {
            const RecordingDeviceContext& dc = out->sink.page(page);
            const auto ops = dc.opsOf(Kind::DrawText);
            return std::pair{ops[static_cast<std::size_t>(at)].rect.left - m,
                             ops[static_cast<std::size_t>(at)].rect.top};
        };
        const int perEntry = c.mode == PhonePrintout::Labels ? 1 : 4;  // rolodex: four blocks
        EXPECT_EQ(corner(0, 0), (std::pair{c.firstLeft, c.firstTop})) << c.mode << c.stock;
        EXPECT_EQ(corner(0, 2 * perEntry), (std::pair{c.firstLeft - c.stepX, c.firstTop + c.stepY}))
            << c.mode << c.stock;
        EXPECT_EQ(corner(1, 0), (std::pair{c.firstLeft - c.stepX, c.firstTop - c.stepY}))
            << c.mode << c.stock;
    }
}
