/*
 * Draws the pages of a reminder printout on a device context: daily agenda or list pages with a
 * to-do column, a week of eight boxes, a month grid, and a year of twelve small calendars. Page
 * geometry and print settings are fixed at construction. The body font is the default between
 * steps; each drawing step selects the heading, reduced or small font it needs and switches back
 * to the body font at the end. The daily row helpers are free functions, so callers can count the
 * rows and plan continuation pages, passing each page's first row to drawDaily.
 */
#include "reminders/reminder_print_pages.h"

#include <algorithm>
#include <climits>

#include "reminders/reminder_list_line.h"
#include "reminders/reminder_print_text.h"

namespace ledgerly {

namespace {

using namespace std::chrono;

// Text drawn into a cell stays on one line, is centred vertically, and does not treat '&' as a
// mnemonic.
constexpr unsigned kOneLine = dt::kSingleLine | dt::kVCenter | dt::kNoPrefix;

// The agenda's row label of a half hour: " 7:00 AM", "12:30 PM".
QString halfHourLabel(int hour, bool half) {
    // hour % 24 makes rows past midnight wrap: with a start hour of 22, row 5 is hour 24, which is
    // labelled "12:30 AM".
    const DateTime row{CalendarDate{}, (hour % 24) * 60 + (half ? 30 : 0)};
    return QString::fromStdString(formatDateTime("%_I:%M %p", row));
}

// The reminders of one day, in list order.
std::vector<const PrintedReminder*> remindersOf(const std::vector<PrintedReminder>& reminders,
                                                year_month_day day) {
    // The pointers point into reminders and stay valid only while that vector is not changed.
    std::vector<const PrintedReminder*> out;
    for (const PrintedReminder& r : reminders) {
        if (r.day == day) {
            out.push_back(&r);
        }
    }
    return out;
}

}  // namespace

ReminderPagePainter::ReminderPagePainter(DeviceContext& dc, const ReminderPageGeometry& geometry,
                                         const ReminderPrintSettings& settings)
    : dc_(dc), g_(geometry), s_(settings), reduced_(settings.body) {
    // The reduced font is the body font at three quarters of its height: a body height of 40 gives
    // 30.
    reduced_.height = settings.body.height * 3 / 4;
}

void ReminderPagePainter::drawTitle(const QString& title) {
    dc_.selectFont(s_.heading);
    // A title wider than the page (a week's two long dates at the default 24 points) is drawn
    // smaller until it fits rather than cut at both ends.
    const int width = dc_.textWidth(title);
    if (width > g_.page.width()) {
        FontDesc smaller = s_.heading;
        smaller.height =
            static_cast<int>(static_cast<long long>(s_.heading.height) * g_.page.width() / width);
        smaller.width = 0;
        dc_.selectFont(smaller);
    }
    Rect rect{g_.page.left, g_.page.top, g_.page.right, g_.page.top + g_.headingHeight};
    dc_.drawText(title, rect, dt::kCenter | dt::kSingleLine | dt::kNoPrefix);
    dc_.selectFont(s_.body);
}

void ReminderPagePainter::drawLine(const QString& text, Rect rect) {
    dc_.drawText(text, rect, kOneLine);
}

void ReminderPagePainter::dottedLine(int left, int right, int y) {
    // A 1-pixel dotted pen, then back to solid width 0, so later frames are drawn with the solid
    // pen.
    dc_.selectPen(PenStyle::Dot, 1);
    dc_.moveTo(left, y);
    dc_.lineTo(right, y);
    dc_.selectPen(PenStyle::Solid, 0);
}

// In the agenda, each reminder goes in its half-hour row counted from the start hour, but never
// above the first free row. With start hour 8, reminders at 9:00 (540 minutes) and 9:15 (555) are
// both due in row 18 - 16 = 2, so they take rows 2 and 3. A reminder before the start hour is due
// in row 0. In list form, the rows are simply 0, 1, 2 and so on. In both forms the rows strictly
// increase.
std::vector<int> dailyRows(const std::vector<PrintedReminder>& reminders, int startHour,
                           bool agenda) {
    std::vector<int> rows;
    rows.reserve(reminders.size());
    int free = 0;
    for (const PrintedReminder& r : reminders) {
        const int due = agenda ? std::max(0, r.start / 30 - 2 * startHour) : 0;
        rows.push_back(std::max(free, due));
        free = rows.back() + 1;
    }
    return rows;
}

int dailyRowsNeeded(const std::vector<int>& rows, std::size_t todoCount) {
    // The rows needed cover both the last reminder and the to-do list, whichever runs longer; no
    // reminders and no to-dos gives 0.
    return std::max(rows.empty() ? 0 : rows.back() + 1, static_cast<int>(todoCount));
}

int dailyFirstRowTop(const ReminderPageGeometry& g) {
    // Below the heading, with one blank line between.
    return g.page.top + g.headingHeight + g.lineHeight;
}

int dailyRowsPerPage(const ReminderPageGeometry& g) {
    // Each row is two lines high, and a line height of 0 counts as 1. For example, content bottom
    // 3000, first row top 400 and line height 50 give 2600 / 100 = 26 rows.
    const int rowHeight = 2 * std::max(1, g.lineHeight);
    return std::max(0, (g.contentBottom - dailyFirstRowTop(g)) / rowHeight);
}

void ReminderPagePainter::drawDaily(year_month_day day,
                                    const std::vector<PrintedReminder>& reminders, bool agenda,
                                    int firstRow) {
    const Rect& page = g_.page;
    const int h = g_.lineHeight;
    const int gap = g_.gap;
    // The to-do column starts at 2 * (page.width() / 3 - gap), which is not offset by page.left.
    const int todoX = 2 * (page.width() / 3 - gap);

    dc_.selectFont(s_.heading);
    dc_.setTextAlign(TextAlign::Left);
    dc_.textOut(page.left, page.top, formatPrintDate(day, "%A, %B %d, %Y"));
    dc_.textOut(todoX, page.top, QStringLiteral("To Do List"));
    dc_.selectFont(s_.body);

    const std::vector<int> rows = dailyRows(reminders, s_.startHour, agenda);
    // The reminders of earlier pages are behind this page's first row.
    std::size_t next = static_cast<std::size_t>(
        std::lower_bound(rows.begin(), rows.end(), firstRow) - rows.begin());
    // The first page is ruled down to the content bottom; a later one as far as it has rows to
    // show.
    const int end = firstRow == 0 ? INT_MAX : dailyRowsNeeded(rows, s_.todo.size());
    // Drawing stops at the end row or when another two-line row would cross the content bottom,
    // whichever comes first.
    for (int row = firstRow, top = dailyFirstRowTop(g_);
         row < end && top + 2 * h <= g_.contentBottom; ++row, top += 2 * h) {
        const int bottom = top + 2 * h;
        const Rect timeCell{page.left, top, g_.resolution, bottom};
        const Rect textCell{g_.resolution + gap, top, todoX - gap, bottom};
        const Rect todoCell{todoX, top, page.right - 1, bottom};
        // At most one reminder falls in a row, and they are taken in order, so one index walks
        // through them in step with the rows.
        if (next < reminders.size() && rows[next] == row) {
            const PrintedReminder& r = reminders[next++];
            if (agenda) {
                const QString time =
                    s_.showTime ? QString::fromStdString(twelveHourTime(r.start)) + QLatin1Char(' ')
                                : QString();
                drawLine(time + r.text, {textCell.left + gap, top, textCell.right, bottom});
            } else {
                const QString line = printedListLine(r, ShowBy::Day, s_.showTime);
                drawLine(line, {textCell.left + gap, top, textCell.right, bottom});
                if (s_.showTime) {
                    // The day form line starts "09:00am - 10:30am"; the part before the first '-'
                    // ("09:00am ") goes into the time cell.
                    Rect cell = timeCell;
                    dc_.drawText(line.section(QLatin1Char('-'), 0, 0), cell,
                                 dt::kCenter | kOneLine);
                }
            }
        }
        // To-do item i goes in row i, counted from the day's first row, so a continuation page
        // carries on from where the list stopped.
        if (const auto todo = static_cast<std::size_t>(row); todo < s_.todo.size()) {
            drawLine(s_.todo[todo], {todoX + 2 * h - 2 * gap, top, todoCell.right, bottom});
            // The check box is a square 2h - 4gap wide, set in by gap from the left of the to-do
            // cell and by 2gap from the top and bottom of the row.
            dc_.frameRect(
                {todoX + gap, top + 2 * gap, todoX + gap + 2 * h - 4 * gap, bottom - 2 * gap});
        }
        if (agenda) {
            Rect cell = timeCell;
            // Two rows per hour: with start hour 8, row 3 is labelled " 9:30 AM".
            dc_.drawText(halfHourLabel(s_.startHour + row / 2, row % 2 == 1), cell,
                         dt::kCenter | kOneLine);
        }
        dc_.frameRect(timeCell);
        dc_.frameRect(textCell);
        dc_.frameRect(todoCell);
    }
}

void ReminderPagePainter::drawWeek(year_month_day day,
                                   const std::vector<PrintedReminder>& reminders) {
    const Rect& page = g_.page;
    const int h = g_.lineHeight;
    const int gap = g_.gap;
    const sys_days sunday{weekStart(day)};
    const year_month_day saturday{sunday + days(6)};
    drawTitle(formatPrintDate(year_month_day(sunday), "Week of %A, %B %d, %Y - ") +
              formatPrintDate(saturday, "%A, %B %d, %Y"));

    const int middle = page.left + page.width() / 2;
    const int firstTop = page.top + g_.headingHeight + h;
    const int boxHeight = (g_.contentBottom - firstTop - h) / 4;
    // With times on, everything after the '@' of the week form line is kept (" 09:00am - 10:30am
    // text"); with times off, only the text is used.
    auto lineOf = [this](const PrintedReminder& r) {
        if (!s_.showTime) {
            return r.text;
        }
        const QString line = printedListLine(r, ShowBy::Week, true);
        return line.mid(line.indexOf(QLatin1Char('@')) + 1);
    };
    for (int row = 0; row < 4; ++row) {
        const int top = firstTop + row * boxHeight;
        const int bottom = top + boxHeight;
        const Rect boxes[2] = {{page.left, top, middle, bottom}, {middle, top, page.right, bottom}};
        std::vector<QString> lines[2];
        QString titles[2];
        for (int side = 0; side < 2; ++side) {
            // The left column holds days 0 to 3 from the Sunday, the right column days 4 to 7;
            // index 7, the bottom right box, holds the to-do list instead of a day.
            const int index = side * 4 + row;  // Sunday to Wednesday, Thursday to Saturday
            if (index == 7) {
                titles[side] = QStringLiteral("To Do List:");
                lines[side] = s_.todo;
                continue;
            }
            const year_month_day boxDay{sunday + days(index)};
            titles[side] = formatPrintDate(boxDay, "%A %d");
            for (const PrintedReminder* r : remindersOf(reminders, boxDay)) {
                lines[side].push_back(lineOf(*r));
            }
        }
        dc_.selectFont(s_.body);
        dc_.setTextAlign(TextAlign::Left);
        for (int side = 0; side < 2; ++side) {
            dc_.textOut(boxes[side].left + gap, top, titles[side]);
        }
        dc_.selectFont(reduced_);
        std::size_t line = 0;
        // Lines start one line below the box title; reminders beyond the box's last whole line are
        // not drawn.
        for (int y = top + h; y + h <= bottom; y += h, ++line) {
            for (int side = 0; side < 2; ++side) {
                if (line < lines[side].size()) {
                    drawLine(lines[side][line],
                             {boxes[side].left + gap, y, boxes[side].right, y + h});
                }
            }
        }
        // The dotted rules run across the full page width, through both boxes of the row.
        for (int y = top + h; y < bottom; y += h) {
            dottedLine(page.left, page.right, y);
        }
        dc_.frameRect(boxes[0]);
        dc_.frameRect(boxes[1]);
    }
    dc_.frameRect({page.left, firstTop, page.right, firstTop + 4 * boxHeight});
    dc_.selectFont(s_.body);
}

void ReminderPagePainter::drawMonth(year_month ym, const std::vector<PrintedReminder>& reminders) {
    const Rect& page = g_.page;
    const int h = g_.lineHeight;
    const int gap = g_.gap;
    drawTitle(formatPrintDate(ym / 1, "%B %Y"));

    const int cellWidth = page.width() / 7;
    // Weekday names are shortened when a column is narrower than six of the widest characters of
    // the selected font.
    const bool shortNames = cellWidth < 6 * dc_.textMetrics().tmMaxCharWidth;
    const int headerTop = page.top + g_.headingHeight + h;
    for (int c = 0; c < 7; ++c) {
        Rect cell{page.left + c * cellWidth, headerTop, page.left + (c + 1) * cellWidth,
                  headerTop + h};
        if (shortNames) {
            dc_.drawText(QLatin1String(shortWeekdayName(c)), cell, kOneLine);
        } else {
            dc_.drawText(QLatin1String(weekdayName(c)), cell, dt::kCenter | kOneLine);
        }
        dc_.frameRect(cell);
    }

    const int rows = monthWeekRows(ym);
    const int firstTop = headerTop + h;
    // The remaining height, less one line, is shared evenly among the week rows.
    const int rowHeight = (g_.contentBottom - firstTop - h) / rows;
    const int lead = weekdayOf(ym / 1);
    const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
    for (int row = 0; row < rows; ++row) {
        const int top = firstTop + row * rowHeight;
        const int bottom = top + rowHeight;
        int firstCell = -1;
        int lastCell = -1;
        for (int c = 0; c < 7; ++c) {
            const Rect cell{page.left + c * cellWidth, top, page.left + (c + 1) * cellWidth,
                            bottom};
            dc_.frameRect(cell);
            // The day number follows from the first day's weekday: with lead 3, row 0 column 3 is
            // day 1 and column 2 gives 0, which is skipped as outside the month.
            const int d = row * 7 + c - lead + 1;
            if (d < 1 || d > length) {
                continue;
            }
            if (firstCell < 0) {
                firstCell = c;
            }
            lastCell = c;
            dc_.selectFont(s_.body);
            dc_.setTextAlign(TextAlign::Left);
            // The day number is right-aligned in two places: 5 shows as " 5".
            dc_.textOut(cell.left + gap, top, QStringLiteral("%1").arg(d, 2));
            dc_.selectFont(reduced_);
            int y = top + h;
            for (const PrintedReminder* r : remindersOf(reminders, ym / day(d))) {
                // A day's reminders that do not fit in its cell are dropped.
                if (y + h > bottom) {
                    break;
                }
                drawLine(r->text, {cell.left + gap, y, cell.right, y + h});
                y += h;
            }
        }
        if (firstCell >= 0) {
            // The dotted rules only span the cells that hold days of the month, so blank cells
            // before and after the month stay unruled.
            for (int y = top + h; y < bottom; y += h) {
                dottedLine(page.left + firstCell * cellWidth,
                           page.left + (lastCell + 1) * cellWidth, y);
            }
        }
    }
    dc_.selectFont(s_.body);
}

void ReminderPagePainter::drawYear(year y) {
    const Rect& page = g_.page;
    drawTitle(QString::number(static_cast<int>(y)));
    const int top = page.top + g_.headingHeight + g_.lineHeight;
    // The four bands share the height down to page.bottom, not contentBottom; each band is cut
    // short by a quarter of the resolution value to leave space before the next.
    const int bandHeight = (page.bottom - top) / 4;
    for (int band = 0; band < 4; ++band) {
        const int bandTop = top + band * bandHeight;
        // Band 0 holds months 1 to 3, band 3 months 10 to 12.
        const unsigned first = static_cast<unsigned>(3 * band + 1);
        drawSmallCalendars(
            {page.left, bandTop, page.right, bandTop + bandHeight - g_.resolution / 4},
            {y / month(first), y / month(first + 1), y / month(first + 2)});
    }
}

// The band is split into three columns; an empty month leaves its column blank but still moves on
// to the next column.
void ReminderPagePainter::drawSmallCalendars(
    const Rect& band, const std::array<std::optional<year_month>, 3>& months) {
    const Rect& page = g_.page;
    const int gap = g_.gap;
    const int width = page.width() / 3 - gap;
    dc_.selectFont(s_.small);
    int left = page.left;
    for (const std::optional<year_month>& month : months) {
        // Right edges are capped at the page edge, so the last column never crosses the page.
        const int right = std::min(left + width, page.right);
        if (!month) {
            left = right + 2 * gap;
            continue;
        }
        const year_month ym = *month;
        // The month title sits in a framed box two small-font lines high, and the day grid fills
        // the rest of the band below it.
        Rect title{left, band.top, right, band.top + 2 * g_.smallHeight};
        dc_.frameRect(title);
        dc_.drawText(formatPrintDate(ym / 1, "%B %Y"), title, dt::kCenter | kOneLine);
        const Rect box{left, title.bottom + gap, right, band.bottom};
        dc_.frameRect(box);
        Rect text{left, box.top + 2 * gap, right, band.bottom};
        dc_.drawText(smallCalendarText(ym), text, dt::kCenter | dt::kNoPrefix);
        left = right + 2 * gap;
    }
    dc_.selectFont(s_.body);
}

}  // namespace ledgerly
