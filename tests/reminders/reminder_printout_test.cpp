// The reminder printout in its formats and layouts, drawn on recorded 300-dpi pages.
#include "reminders/reminder_printout.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/print/page_sink.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "reminders/reminder_print_text.h"

using namespace ledgerly;
using namespace std::chrono;
using Kind = RecordedOp::Kind;

namespace {

constexpr int kLine = 50;  // body font: the recording model's tmHeight is the font height
// Heading and small font heights; settingsFor gives them as negative heights and the layout checks
// compute positions from them.
constexpr int kHeading = 100;
constexpr int kSmall = 36;
// One inch is 300 units, so the agenda time column ends at x = 300.
constexpr int kDpi = 300;
// The recording page: 8 × 10.5 inches at 300 dpi, less 2 units a side and 1/8 inch at the bottom.
constexpr Rect kPage{2, 2, 2400 - 2, 3150 - 2 - 37};

// Reminder of 30 minutes, in minutes since midnight: 9:00 gives 540 to 570.
PrintedReminder at(year_month_day day, int hour, int minute, const char* text, bool alarm = false) {
    return {day, hour * 60 + minute, hour * 60 + minute + 30, QString::fromLatin1(text), alarm};
}

// Fixed fonts make the geometry predictable; the reminder callback returns, in the given order,
// only those whose day lies in the inclusive range [first, last].
ReminderPrintSettings settingsFor(int format, int layout, year_month_day shown,
                                  std::vector<PrintedReminder> reminders = {}) {
    ReminderPrintSettings s;
    s.format = format;
    s.layout = layout;
    s.shown = shown;
    s.body = FontDesc{.height = -kLine, .faceName = QStringLiteral("Arial")};
    s.heading = FontDesc{.height = -kHeading, .weight = 700, .faceName = QStringLiteral("Arial")};
    s.small = FontDesc{.height = -kSmall, .faceName = QStringLiteral("Courier New")};
    s.reminders = [all = std::move(reminders)](year_month_day first, year_month_day last) {
        std::vector<PrintedReminder> out;
        for (const PrintedReminder& r : all) {
            if (r.day >= first && r.day <= last) {
                out.push_back(r);
            }
        }
        return out;
    };
    return s;
}

struct Printed {
    RecordingPageSink sink;
    int pages = 0;
    const RecordingDeviceContext& page(int i) const { return sink.page(i); }
};

// to limits the last page, as a range from the print dialog would; a failed job is flagged, but
// the recorded pages are still returned.
std::unique_ptr<Printed> printAll(ReminderPrintSettings settings,
                                  int to = PrintInfo::kUnknownLastPage) {
    ReminderPrintout printout(std::move(settings));
    auto out = std::make_unique<Printed>();
    PrintInfo info;
    info.toPage = to;
    const PrintResult r = runPrintJob(printout, out->sink, info);
    EXPECT_TRUE(r.ok());
    out->pages = r.pagesPrinted;
    return out;
}

// The single-line texts drawn in rectangles, with their rectangles.
std::vector<RecordedOp> lines(const RecordingDeviceContext& dc) {
    return dc.opsOf(Kind::DrawText);
}

// Exact text match on the first DrawText with that text; leading blanks count, e.g. " 8:30 AM".
std::optional<RecordedOp> lineWith(const RecordingDeviceContext& dc, const QString& text) {
    for (const RecordedOp& op : lines(dc)) {
        if (op.text == text) {
            return op;
        }
    }
    return std::nullopt;
}

// Frame rectangles in drawing order; later checks rely on the outer frame being drawn last.
std::vector<Rect> frames(const RecordingDeviceContext& dc) {
    std::vector<Rect> out;
    for (const RecordedOp& op : dc.opsOf(Kind::FrameRect)) {
        out.push_back(op.rect);
    }
    return out;
}

constexpr year_month_day kWed8Nov1995 = 1995y / November / 8;

}  // namespace

// Each day takes four characters, right-aligned, under a header row and a blank line; February
// 2026 starts on a Sunday with 28 days, so it gives four full rows; 1 December is a Tuesday, so
// two blank cells come first.
TEST(ReminderPrintText, SmallCalendarOfFebruary2026CharacterForCharacter) {
    EXPECT_EQ(smallCalendarText(2026y / February),
              QStringLiteral("  S   M  Tu   W  Th   F   S\n\n"
                             "   1   2   3   4   5   6   7\n"
                             "   8   9  10  11  12  13  14\n"
                             "  15  16  17  18  19  20  21\n"
                             "  22  23  24  25  26  27  28\n"));
    // A month starting on a Tuesday and ending on a Thursday is padded on both sides.
    EXPECT_EQ(smallCalendarText(2026y / December), QStringLiteral("  S   M  Tu   W  Th   F   S\n\n"
                                                                  "           1   2   3   4   5\n"
                                                                  "   6   7   8   9  10  11  12\n"
                                                                  "  13  14  15  16  17  18  19\n"
                                                                  "  20  21  22  23  24  25  26\n"
                                                                  "  27  28  29  30  31        "));
}

// Day mode with times gives "start - end", then "(A)" for an alarm; without times a leading blank
// stays; week mode puts weekday, day, a tab and "@ " before the times.
TEST(ReminderPrintText, PrintedRemindersTakeTheListLinesOfTheirMode) {
    const PrintedReminder r = at(1995y / November / 5, 9, 0, "Dentist", true);
    EXPECT_EQ(printedListLine(r, ShowBy::Day, true),
              QStringLiteral("09:00am - 09:30am (A) Dentist"));
    EXPECT_EQ(printedListLine(r, ShowBy::Day, false), QStringLiteral(" (A) Dentist"));
    EXPECT_EQ(printedListLine(r, ShowBy::Week, true),
              QStringLiteral("Sun 05\t@ 09:00am - 09:30am (A) Dentist"));
}

TEST(ReminderPrintText, WeekRowsOfAMonth) {
    EXPECT_EQ(monthWeekRows(2026y / February), 4);  // 28 days from a Sunday
    EXPECT_EQ(monthWeekRows(2026y / March), 5);
    // August 2026: one day in the first row, then 30 days in five more rows, six in all.
    EXPECT_EQ(monthWeekRows(2026y / August), 6);  // 31 days from a Saturday
}

// 8 × 10.5 inches at 300 dpi is 2400 × 3150 units; small calendars take 13 small-font lines, 13 ×
// 36 = 468 units, off the content bottom.
TEST(ReminderPrintout, PageGeometryAt300Dpi) {
    RecordingDeviceContext dc(kDpi, 8.0, 10.5);
    ReminderPrintSettings s = settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995);
    const Rect draw{0, 0, dc.horzRes(), dc.vertRes()};
    ReminderPageGeometry g = ReminderPrintout::geometry(dc, draw, false, s);
    EXPECT_EQ(g.gap, 15);
    EXPECT_EQ(g.page, kPage);  // the bottom 37 units (1/8 inch) unused
    EXPECT_EQ(g.lineHeight, kLine);
    EXPECT_EQ(g.contentBottom, kPage.bottom);
    s.smallCalendars = true;
    g = ReminderPrintout::geometry(dc, draw, false, s);
    EXPECT_EQ(g.contentBottom, kPage.bottom - 13 * kSmall);
    // Landscape takes the 1/8 inch at the right.
    RecordingDeviceContext wide(kDpi, 10.5, 8.0, true);
    g = ReminderPrintout::geometry(wide, {0, 0, wide.horzRes(), wide.vertRes()}, false, s);
    EXPECT_EQ(g.page, (Rect{2, 2, 3150 - 2 - 37, 2400 - 2}));
}

// The second layout splits the period: 7 days for a week, one page per week row for a month (4 for
// February 2026, 6 for August), 12 for a year; a last page below the count caps it, and 0xFFFF
// does not.
TEST(ReminderPrintout, PageCountsByFormatLayoutAndRange) {
    struct {
        int format;
        int layout;
        year_month_day shown;
        int lastPage;
        int pages;
    } cases[] = {
        {ReminderPrintout::Daily, 1144, kWed8Nov1995, 0xFFFF, 1},
        {ReminderPrintout::Daily, 1145, kWed8Nov1995, 0xFFFF, 1},
        {ReminderPrintout::Weekly, 1144, kWed8Nov1995, 0xFFFF, 1},
        {ReminderPrintout::Weekly, 1145, kWed8Nov1995, 0xFFFF, 7},
        {ReminderPrintout::Weekly, 1145, kWed8Nov1995, 3, 3},
        {ReminderPrintout::Monthly, 1144, 2026y / August / 9, 0xFFFF, 1},
        {ReminderPrintout::Monthly, 1145, 2026y / February / 9, 0xFFFF, 4},
        {ReminderPrintout::Monthly, 1145, 2026y / August / 9, 0xFFFF, 6},
        {ReminderPrintout::Monthly, 1145, 2026y / August / 9, 2, 2},
        {ReminderPrintout::Yearly, 1144, kWed8Nov1995, 0xFFFF, 1},
        {ReminderPrintout::Yearly, 1145, kWed8Nov1995, 0xFFFF, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReminderPrintout::pageCountFor(c.format, c.layout, c.shown, c.lastPage), c.pages)
            << c.format << " " << c.layout << " to " << c.lastPage;
    }
}

// Wednesday 8 November 1995 lies in the week from Sunday 5 to Saturday 11; Tuesday 7 is page index
// 2, and each page's first text is its date heading.
TEST(ReminderPrintout, WeekOneDayPerPagePrintsSundayToSaturday) {
    const auto out = printAll(settingsFor(ReminderPrintout::Weekly, 1145, kWed8Nov1995,
                                          {at(1995y / November / 7, 9, 0, "Tuesday meeting")}));
    ASSERT_EQ(out->pages, 7);
    for (int i = 0; i < 7; ++i) {
        const QString heading = out->page(i).texts().first();
        EXPECT_EQ(heading, formatPrintDate(year_month_day(sys_days(1995y / November / 5) + days(i)),
                                           "%A, %B %d, %Y"));
        EXPECT_EQ(out->page(i).texts().contains(QStringLiteral("09:00am Tuesday meeting")), i == 2);
    }
    EXPECT_EQ(out->page(0).texts().first(), QStringLiteral("Sunday, November 05, 1995"));
    EXPECT_EQ(out->page(6).texts().first(), QStringLiteral("Saturday, November 11, 1995"));
}

// Agenda rows are half hours of 2 × kLine = 100 units; the first row starts below the heading and
// a blank line: 2 + 100 + 50 = 152.
TEST(ReminderPrintout, AgendaColumnsRowsAndToDoBoxes) {
    ReminderPrintSettings s = settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995,
                                          {at(kWed8Nov1995, 8, 30, "Call Ann")});
    s.todo = {QStringLiteral("1  Buy milk")};
    const auto out = printAll(std::move(s));
    const RecordingDeviceContext& page = out->page(0);
    // The to-do column starts at twice (width / 3 - gap): width 2396 gives 2 × (798 - 15) = 1566.
    const int todoX = 2 * (kPage.width() / 3 - 15);
    const int firstTop = kPage.top + kHeading + kLine;
    // Labels from the start hour 7 in half hours; "8:30 AM" is the fourth row.
    const auto label = lineWith(page, QStringLiteral(" 8:30 AM"));
    ASSERT_TRUE(label);
    // From 7:00, 8:30 is row 3, so its label spans 452 to 552 in the one-inch time column.
    EXPECT_EQ(label->rect, (Rect{2, firstTop + 3 * 2 * kLine, kDpi, firstTop + 4 * 2 * kLine}));
    EXPECT_EQ(label->flags & dt::kCenter, dt::kCenter);
    const auto text = lineWith(page, QStringLiteral("08:30am Call Ann"));
    ASSERT_TRUE(text);
    // The reminder text runs from the time column plus two gaps (330) to one gap before the to-do
    // column (1551), in the same row as its label.
    EXPECT_EQ(text->rect, (Rect{kDpi + 15 + 15, label->rect.top, todoX - 15, label->rect.bottom}));
    // The to-do item sits beside its box in the first row.
    const auto todo = lineWith(page, QStringLiteral("1  Buy milk"));
    ASSERT_TRUE(todo);
    EXPECT_EQ(todo->rect.left, todoX + 2 * kLine - 30);
    const std::vector<Rect> f = frames(page);
    // Box inset 15 from the column's left and 30 from the row's top and bottom: {1581, 182, 1621,
    // 222}, 40 units wide.
    const Rect box{todoX + 15, firstTop + 30, todoX + 15 + 2 * kLine - 60,
                   firstTop + 2 * kLine - 30};
    EXPECT_NE(std::find(f.begin(), f.end(), box), f.end());
    // Rows go down to the content bottom and no further; one box for one to-do item.
    int boxes = 0;
    int lowest = 0;
    for (const Rect& r : f) {
        boxes += r.width() == 2 * kLine - 60 ? 1 : 0;
        lowest = std::max(lowest, r.bottom);
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_LE(lowest, kPage.bottom);
    EXPECT_GT(lowest + 2 * kLine, kPage.bottom);
}

TEST(ReminderPrintout, AgendaPlacesEveryReminderInItsRowOrTheNextFreeOne) {
    // Two in the same half hour, one before the start hour, one late in the day.
    ReminderPrintSettings s =
        settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995,
                    {at(kWed8Nov1995, 6, 0, "Early run"), at(kWed8Nov1995, 9, 0, "First"),
                     at(kWed8Nov1995, 9, 10, "Second"), at(kWed8Nov1995, 12, 0, "Lunch")});
    s.showTime = false;
    const auto out = printAll(std::move(s));
    const RecordingDeviceContext& page = out->page(0);
    auto rowOf = [&page](const char* text) {
        const auto op = lineWith(page, QString::fromLatin1(text));
        // Converts a text's top into a row index, (top - 152) / 100, or -1 if the text is absent.
        return !op ? -1 : (op->rect.top - (kPage.top + kHeading + kLine)) / (2 * kLine);
    };
    // Before the start hour, "Early run" still lands in row 0; 9:10 belongs to the 9:00 row, which
    // "First" holds, so it takes the next free row.
    EXPECT_EQ(rowOf("Early run"), 0);  // 7:00, the first row
    EXPECT_EQ(rowOf("First"), 4);      // 9:00
    EXPECT_EQ(rowOf("Second"), 5);     // 9:30, the next free row
    EXPECT_EQ(rowOf("Lunch"), 10);     // 12:00, in its own row again
}

TEST(ReminderPrintout, ADayThatRunsPastThePageGoesOnToTheNextPage) {
    // 29 rows fit a page (24 above small calendars): 7:00 AM to 9:00 PM (6:30 PM).
    const std::vector<PrintedReminder> day = {at(kWed8Nov1995, 9, 0, "Morning"),
                                              at(kWed8Nov1995, 23, 30, "Late night")};
    // The page has 2959 units of rows, giving 29 rows; with small calendars 2491, giving 24; so
    // the second page starts 29 or 24 half hours after 7:00 AM, at 9:30 PM or 7:00 PM.
    struct Case {
        bool smallCalendars;
        const char* secondPageFirstLabel;
    } cases[] = {{false, " 9:30 PM"}, {true, " 7:00 PM"}};
    for (const Case& c : cases) {
        ReminderPrintSettings s = settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995, day);
        s.smallCalendars = c.smallCalendars;
        const auto out = printAll(std::move(s));
        ASSERT_EQ(out->pages, 2) << c.smallCalendars;
        const QStringList first = out->page(0).texts();
        const QStringList second = out->page(1).texts();
        EXPECT_TRUE(first.contains("09:00am Morning")) << c.smallCalendars;
        EXPECT_FALSE(first.contains("11:30pm Late night")) << c.smallCalendars;
        EXPECT_FALSE(second.contains("09:00am Morning")) << c.smallCalendars;
        // The continued day repeats its date heading on the second page.
        EXPECT_EQ(second.first(), "Wednesday, November 08, 1995");
        // The rows go on where the first page ended, the late reminder in its own half hour.
        const auto label = lineWith(out->page(1), c.secondPageFirstLabel);
        ASSERT_TRUE(label) << c.smallCalendars;
        // The continued rows start at the first row position, not where the first page stopped.
        EXPECT_EQ(label->rect.top, kPage.top + kHeading + kLine);
        const auto late = lineWith(out->page(1), "11:30pm Late night");
        const auto lateLabel = lineWith(out->page(1), "11:30 PM");
        ASSERT_TRUE(late && lateLabel) << c.smallCalendars;
        EXPECT_EQ(late->rect.top, lateLabel->rect.top);
        // The rows end with the day.
        EXPECT_FALSE(lineWith(out->page(1), "12:00 AM")) << c.smallCalendars;
        // Small calendars, when chosen, close every page of the day.
        EXPECT_EQ(lineWith(out->page(1), "November 1995").has_value(), c.smallCalendars);
    }
}

TEST(ReminderPrintout, EveryReminderAndToDoItemOfABusyDayIsPrintedOnce) {
    // 40 reminders from 6:00 on, four an hour: they fill rows 0 to 39, more than one page.
    std::vector<PrintedReminder> day;
    for (int i = 0; i < 40; ++i) {
        // i / 4 hours after 6:00 plus i % 4 × 10 minutes: i = 5 gives 430, 7:10.
        const int start = 6 * 60 + i / 4 * 60 + i % 4 * 10;
        day.push_back({kWed8Nov1995, start, start + 5, QString("R%1").arg(i), false});
    }
    // Forty filled rows pass the 29 a page holds, so a day needs two pages; 60 to-do items need a
    // third; in the week, Wednesday's two pages make eight, and the last to-do item is expected
    // once for each of the seven days.
    struct Case {
        int format, layout, todoItems, pages, lastToDoPrinted;
    } cases[] = {{ReminderPrintout::Daily, 1144, 3, 2, 1},
                 {ReminderPrintout::Daily, 1145, 3, 2, 1},
                 {ReminderPrintout::Daily, 1144, 60, 3, 1},   // the to-do list runs on too
                 {ReminderPrintout::Weekly, 1145, 3, 8, 7}};  // Wednesday takes two pages
    for (const Case& c : cases) {
        ReminderPrintSettings s = settingsFor(c.format, c.layout, kWed8Nov1995, day);
        s.showTime = false;
        for (int i = 0; i < c.todoItems; ++i) {
            s.todo.push_back(QString("T%1").arg(i));
        }
        const QString lastToDo = s.todo.back();
        const auto out = printAll(std::move(s));
        ASSERT_EQ(out->pages, c.pages) << c.layout << " " << c.todoItems;
        QStringList printed;
        for (int i = 0; i < out->pages; ++i) {
            for (const QString& text : out->page(i).texts()) {
                printed << text.trimmed();  // the screen type's line starts with a blank
            }
        }
        for (const PrintedReminder& r : day) {
            // Each reminder text must appear exactly once over all pages, so none is lost or
            // repeated at a page break.
            EXPECT_EQ(printed.count(r.text), 1) << c.layout << " " << r.text.toStdString();
        }
        EXPECT_EQ(printed.count(lastToDo), c.lastToDoPrinted) << c.layout;
    }
    // A range asked for in the print dialog still ends the job.
    ReminderPrintSettings s = settingsFor(ReminderPrintout::Weekly, 1145, kWed8Nov1995, day);
    // Capping the eight-page week at page 5 stops the job after five pages.
    EXPECT_EQ(printAll(std::move(s), 5)->pages, 5);
}

// The screen type fills rows from the top in list order; the start time is drawn on its own,
// right-aligned in the one-inch column, and no hour labels are drawn.
TEST(ReminderPrintout, ScreenTypeTakesRemindersInListOrderWithTimesInTheTimeColumn) {
    const auto out = printAll(
        settingsFor(ReminderPrintout::Daily, 1145, kWed8Nov1995,
                    {at(kWed8Nov1995, 15, 0, "Late", true), at(kWed8Nov1995, 16, 0, "Later")}));
    const RecordingDeviceContext& page = out->page(0);
    const auto first = lineWith(page, QStringLiteral("03:00pm - 03:30pm (A) Late"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect.top, kPage.top + kHeading + kLine);
    const auto time = lineWith(page, QStringLiteral("03:00pm "));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->rect.right, kDpi);
    EXPECT_TRUE(lineWith(page, QStringLiteral("04:00pm - 04:30pm Later")));
    EXPECT_FALSE(lineWith(page, QStringLiteral(" 7:00 AM")));  // no hour labels
}

// The week is four rows of two boxes: Sunday to Wednesday on the left, Thursday to Saturday and
// the to-do box on the right, plus an outer frame, nine frames in all.
TEST(ReminderPrintout, WeekOnOnePageBoxesAndTexts) {
    const std::vector<PrintedReminder> week = {at(1995y / November / 5, 9, 0, "Church"),
                                               at(1995y / November / 9, 14, 0, "Dentist", true)};
    for (const bool showTime : {true, false}) {
        ReminderPrintSettings s = settingsFor(ReminderPrintout::Weekly, 1144, kWed8Nov1995, week);
        s.showTime = showTime;
        s.todo = {QStringLiteral("2  Tax forms")};
        const auto out = printAll(std::move(s));
        const RecordingDeviceContext& page = out->page(0);
        const QStringList texts = page.texts();
        EXPECT_EQ(texts.first(), QStringLiteral("Week of Sunday, November 05, 1995 - Saturday, "
                                                "November 11, 1995"));
        // The long title is drawn smaller so that it fits across the page.
        const RecordedOp heading = lines(page).front();
        // At full heading height, about 63 characters × 50 units would exceed the 2396-unit width,
        // so the title must be drawn smaller.
        EXPECT_LT(-heading.font.height, kHeading);
        EXPECT_LE(heading.text.size() * (-heading.font.height / 2), kPage.width());
        for (const char* title :
             {"Sunday 05", "Wednesday 08", "Thursday 09", "Saturday 11", "To Do List:"}) {
            EXPECT_TRUE(texts.contains(QLatin1String(title))) << title;
        }
        const QString dentist =
            showTime ? QStringLiteral(" 02:00pm - 02:30pm (A) Dentist") : QStringLiteral("Dentist");
        const auto op = lineWith(page, dentist);
        ASSERT_TRUE(op) << showTime;
        // Thursday is the first box of the right column, the reminder one line below its top.
        const int firstTop = kPage.top + kHeading + kLine;
        EXPECT_EQ(op->rect.left, kPage.left + kPage.width() / 2 + 15);
        EXPECT_EQ(op->rect.top, firstTop + kLine);
        // Reminders in the week boxes use three quarters of the body height: 150 / 4 gives -37.
        EXPECT_EQ(op->font.height, -kLine * 3 / 4);
        EXPECT_TRUE(lineWith(page, QStringLiteral("2  Tax forms")));
        const int boxHeight = (kPage.bottom - firstTop - kLine) / 4;
        const std::vector<Rect> f = frames(page);
        EXPECT_EQ(f.back(), (Rect{kPage.left, firstTop, kPage.right, firstTop + 4 * boxHeight}));
        EXPECT_EQ(f.size(), 9u);
        // Dotted lines across both boxes.
        const auto pens = page.opsOf(Kind::SelectPen);
        EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [](const RecordedOp& p) {
            return p.flags == static_cast<unsigned>(PenStyle::Dot);
        }));
        const auto lineTos = page.opsOf(Kind::LineTo);
        ASSERT_FALSE(lineTos.empty());
        // The first LineTo rule runs across the whole page one line below the top of the boxes;
        // its rect holds the start and end points.
        EXPECT_EQ(lineTos.front().rect,
                  (Rect{kPage.left, firstTop + kLine, kPage.right, firstTop + kLine}));
    }
}

TEST(ReminderPrintout, SixWeekMonthHasSixEqualRowsAboveTheSmallCalendars) {
    for (const bool small : {false, true}) {
        ReminderPrintSettings s = settingsFor(ReminderPrintout::Monthly, 1144, 2026y / August / 9);
        s.smallCalendars = small;
        const auto out = printAll(std::move(s));
        const RecordingDeviceContext& page = out->page(0);
        const int contentBottom = kPage.bottom - (small ? 13 * kSmall : 0);
        const int headerTop = kPage.top + kHeading + kLine;
        // Without small calendars the rows are (3111 - 152 - 100) / 6 = 476 units; the first row
        // starts one line below the header top, leaving room for the weekday names.
        const int rowHeight = (contentBottom - headerTop - 2 * kLine) / 6;
        std::vector<int> rowTops;
        for (const Rect& r : frames(page)) {
            // Week rows are told apart from day cells by their left edge and height.
            if (r.left == kPage.left && r.height() == rowHeight) {
                rowTops.push_back(r.top);
            }
        }
        ASSERT_EQ(rowTops.size(), 6u) << small;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(rowTops[i], headerTop + kLine + i * rowHeight);
        }
        EXPECT_LE(rowTops.back() + rowHeight, contentBottom);
        const QStringList texts = page.texts();
        EXPECT_EQ(texts.first(), QStringLiteral("August 2026"));
        EXPECT_TRUE(texts.contains(QStringLiteral("Wednesday")));
        // The neighbouring months appear only when small calendars are chosen.
        EXPECT_EQ(texts.contains(QStringLiteral("July 2026")), small);
        EXPECT_EQ(texts.contains(QStringLiteral("September 2026")), small);
    }
}

TEST(ReminderPrintout, SmallCalendarsBesideTheFirstAndLastMonthsLeaveTheirPlaceEmpty) {
    struct Case {
        year_month_day shown;
        const char* shownTitle;
        const char* neighbour;  // the one month beside it within the years
        const char* wrong;      // what a clamped year used to show
    } cases[] = {{1900y / January / 10, "January 1900", "February 1900", "December 1900"},
                 {2199y / December / 10, "December 2199", "November 2199", "January 2199"}};
    for (const Case& c : cases) {
        ReminderPrintSettings s = settingsFor(ReminderPrintout::Monthly, 1144, c.shown);
        s.smallCalendars = true;
        const auto out = printAll(std::move(s));
        int smallTitles = 0;
        for (const RecordedOp& op : lines(out->page(0))) {
            if (op.font.height == -kSmall && !op.text.contains(QLatin1Char('\n'))) {
                ++smallTitles;
            }
        }
        const QStringList texts = out->page(0).texts();
        EXPECT_TRUE(texts.contains(QLatin1String(c.neighbour))) << c.shownTitle;
        EXPECT_FALSE(texts.contains(QLatin1String(c.wrong))) << c.shownTitle;
        // Exactly two single-line texts must be in the small font.
        EXPECT_EQ(smallTitles, 2) << c.shownTitle;
    }
}

TEST(ReminderPrintout, MonthCellsHoldAsManyRemindersAsFit) {
    std::vector<PrintedReminder> busy;
    for (int i = 0; i < 50; ++i) {
        busy.push_back(at(2026y / August / 12, 8, i, qPrintable(QStringLiteral("Task %1").arg(i))));
    }
    const auto out =
        printAll(settingsFor(ReminderPrintout::Monthly, 1144, 2026y / August / 9, busy));
    const RecordingDeviceContext& page = out->page(0);
    const int headerTop = kPage.top + kHeading + kLine;
    const int rowHeight = (kPage.bottom - headerTop - 2 * kLine) / 6;
    // With 476-unit rows, 476 / 50 - 1 = 8 reminders fit a cell.
    const int fit = rowHeight / kLine - 1;  // below the day number
    int printed = 0;
    for (const RecordedOp& op : lines(page)) {
        printed += op.text.startsWith(QLatin1String("Task ")) ? 1 : 0;
    }
    EXPECT_EQ(printed, fit);
    // 12 August 2026 is a Wednesday in the third row.
    const auto first = lineWith(page, QStringLiteral("Task 0"));
    ASSERT_TRUE(first);
    const int cellWidth = kPage.width() / 7;
    // 12 August is weekday 3 in row 2; cells are 2396 / 7 = 342 wide, and the text sits one gap in
    // and one line below the cell top.
    EXPECT_EQ(first->rect.left, kPage.left + 3 * cellWidth + 15);
    EXPECT_EQ(first->rect.top, headerTop + kLine + 2 * rowHeight + kLine);
    EXPECT_TRUE(page.texts().contains(QStringLiteral("12")));
    // Day numbers are padded to two characters, so the 1st shows as " 1".
    EXPECT_TRUE(page.texts().contains(QStringLiteral(" 1")));
}

TEST(ReminderPrintout, NarrowMonthCellsUseShortWeekdayNames) {
    // A 4-inch page is 1200 units wide, about 171 units a day cell.
    RecordingPageSink sink(kDpi, 4.0, 10.5);  // cells narrower than 6 widest characters
    ReminderPrintout printout(settingsFor(ReminderPrintout::Monthly, 1144, 2026y / August / 9));
    PrintInfo info;
    ASSERT_TRUE(runPrintJob(printout, sink, info).ok());
    const QStringList texts = sink.page(0).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sun")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Sunday")));
}

TEST(ReminderPrintout, MonthOneWeekPerPageAndYearOneMonthPerPage) {
    auto out = printAll(settingsFor(ReminderPrintout::Monthly, 1145, 2026y / August / 9));
    ASSERT_EQ(out->pages, 6);
    EXPECT_TRUE(out->page(0).texts().first().startsWith(
        QLatin1String("Week of Sunday, July 26, 2026 - Saturday, August 01, 2026")));
    EXPECT_TRUE(
        out->page(5).texts().first().startsWith(QLatin1String("Week of Sunday, August 30, 2026")));

    out = printAll(settingsFor(ReminderPrintout::Yearly, 1145, kWed8Nov1995), 3);
    ASSERT_EQ(out->pages, 3);
    // Capped at page 3, the year one month per page prints January to March.
    EXPECT_EQ(out->page(2).texts().first(), QStringLiteral("March 1995"));
}

TEST(ReminderPrintout, YearOnOnePageHasTwelveSmallCalendarsInFourBands) {
    const auto out = printAll(settingsFor(ReminderPrintout::Yearly, 1144, kWed8Nov1995));
    const RecordingDeviceContext& page = out->page(0);
    EXPECT_EQ(page.texts().first(), QStringLiteral("1995"));
    std::vector<RecordedOp> titles;
    for (const RecordedOp& op : lines(page)) {
        if (op.text.endsWith(QLatin1String(" 1995")) && op.text != QLatin1String("1995")) {
            titles.push_back(op);
        }
    }
    ASSERT_EQ(titles.size(), 12u);
    EXPECT_EQ(titles[0].text, QStringLiteral("January 1995"));
    EXPECT_EQ(titles[11].text, QStringLiteral("December 1995"));
    const int top = kPage.top + kHeading + kLine;
    // Bands are (3111 - 152) / 4 = 739 units; three months fit a band, so April (index 3) opens
    // the second band at the left edge and May is drawn 30 units to its right.
    const int band = (kPage.bottom - top) / 4;
    EXPECT_EQ(titles[3].rect.top, top + band);
    EXPECT_EQ(titles[3].rect.left, kPage.left);
    EXPECT_EQ(titles[4].rect.left, titles[3].rect.right + 30);
    EXPECT_LE(titles[5].rect.right, kPage.right);
    EXPECT_EQ(titles[0].font.height, -kSmall);
    // Each month block ends 1/4 inch above the next band.
    const std::vector<Rect> f = frames(page);
    EXPECT_NE(std::find_if(f.begin(), f.end(),
                           [&](const Rect& r) { return r.bottom == top + band - kDpi / 4; }),
              f.end());
}

TEST(ReminderPrintout, PreviewOfAOnePageFormatStillOffersANextPage) {
    ReminderPrintout printout(settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995));
    PreviewWindow window(printout, PrinterSetup::current());
    ASSERT_TRUE(window.start());
    // The preview may page past the page count, while a printed job stops after its one page.
    EXPECT_TRUE(window.canGoNext());
    EXPECT_TRUE(window.showPage(2));
    EXPECT_EQ(window.currentPage(), 2);
    // The printer stops after the one page.
    EXPECT_EQ(printAll(settingsFor(ReminderPrintout::Daily, 1144, kWed8Nov1995))->pages, 1);
}

TEST(ReminderPrintout, PagesPastTheCountStayWithinThePrintableYears) {
    const auto plan =
        ReminderPrintout::planPage(ReminderPrintout::Yearly, 1145, 2199y / May / 3, 14);
    EXPECT_EQ(plan.day.year(), 2199y);
    EXPECT_EQ(
        ReminderPrintout::planPage(ReminderPrintout::Weekly, 1145, 2199y / December / 31, 9).day,
        2199y / December / 31);
    // Pages past seven go on day by day: page 9 from Sunday 5 November is 5 + 8 = 13 November, and
    // from 31 December 2199 the day stays in 2199.
    EXPECT_EQ(ReminderPrintout::planPage(ReminderPrintout::Weekly, 1145, kWed8Nov1995, 9).day,
              1995y / November / 13);
}
