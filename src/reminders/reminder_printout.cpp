/*
 * Pages and draws a reminder printout. planPage says what base page n shows, and pageCountFor
 * counts the base pages. beginPrinting measures the geometry to learn how many rows fit on a daily
 * page, then sums pagesOf over the base pages, so a day with too many rows spreads over several
 * pages. pagePlan maps a printed page back to its base page and starting row. printPage
 * remeasures, draws the plan and adds the small calendars except on a yearly page.
 * dailyRowsPerPage_ is 0 until beginPrinting runs, and until then every page counts as one.
 */
#include "reminders/reminder_printout.h"

#include <algorithm>

#include "reminders/reminder_print_pages.h"
#include "reminders/reminder_print_text.h"

namespace ledgerly {

namespace {

using namespace std::chrono;
using Kind = ReminderPagePlan::Kind;

// A day moved by n days, held within the printable years.
year_month_day stepDays(year_month_day day, int n) {
    // Steps that run past the printable years stay at the range's edge instead of failing.
    return clampToCalendarRange(addDays(day, n));
}

bool secondLayout(int layout) {
    return layout == ReminderPrintout::kSecondLayout;
}

}  // namespace

ReminderPrintout::ReminderPrintout(ReminderPrintSettings settings)
    : settings_(std::move(settings)) {}

int ReminderPrintout::pageCountFor(int format, int layout, year_month_day shown, int lastPage) {
    // The first layout always fits on one page.
    if (!secondLayout(layout)) {
        return 1;
    }
    int pages = 1;
    switch (format) {
        case Weekly:
            pages = 7;
            break;
        case Monthly:
            // Gives one week page for each week row of the month, so 4 to 6 pages.
            pages = monthWeekRows(shown.year() / shown.month());
            break;
        case Yearly:
            pages = 12;
            break;
        default:
            break;
    }
    // The result is cut to lastPage but never falls below 1. For example, weekly with lastPage 3
    // gives 3.
    return std::max(1, std::min(pages, lastPage));
}

ReminderPagePlan ReminderPrintout::planPage(int format, int layout, year_month_day shown,
                                            int page) {
    const bool perPage = secondLayout(layout);
    // n is zero-based, and a page number of 0 or below is treated as page 1.
    const int n = std::max(1, page) - 1;
    switch (format) {
        case Daily:
            return {perPage ? Kind::Screen : Kind::Agenda, shown};
        case Weekly:
            // Page n is the nth day from the week's start. For example, page 9 goes to start + 8,
            // into the following week.
            return perPage ? ReminderPagePlan{Kind::Agenda, stepDays(weekStart(shown), n)}
                           : ReminderPagePlan{Kind::Week, shown};
        case Monthly:
            // Week pages step 7 days from the 1st of the month. Days past the month are where the
            // preview's extra pages lead.
            return perPage ? ReminderPagePlan{Kind::Week,
                                              stepDays(shown.year() / shown.month() / 1, 7 * n)}
                           : ReminderPagePlan{Kind::Month, shown};
        default: {
            if (!perPage) {
                return {Kind::Year, shown};
            }
            // The nth month from January. When monthInRange finds none, December of the shown year
            // is used.
            const year_month ym =
                monthInRange(shown.year() / January, n).value_or(shown.year() / December);
            return {Kind::Month, ym / 1};
        }
    }
}

ReminderPageGeometry ReminderPrintout::geometry(DeviceContext& dc, const Rect& draw, bool preview,
                                                const ReminderPrintSettings& settings) {
    ReminderPageGeometry g;
    g.resolution = listPrintResolution(0, dc.logPixelsY(), preview || dc.isPreview());
    // The gap is 5% of the resolution, for example 15 at 300 dpi.
    g.gap = static_cast<int>(g.resolution * 0.05);
    g.page = cutListPageEdge(listBodyRect(draw), g.resolution, dc.isLandscape());
    // The fonts are selected in this order so the body font is the one left selected on dc for the
    // drawing that follows.
    dc.selectFont(settings.heading);
    g.headingHeight = dc.textMetrics().tmHeight;
    dc.selectFont(settings.small);
    g.smallHeight = dc.textMetrics().tmHeight;
    dc.selectFont(settings.body);
    g.lineHeight = dc.textMetrics().tmHeight;
    // Reserves thirteen small-font lines at the bottom for the small calendar band.
    g.contentBottom = g.page.bottom - (settings.smallCalendars ? 13 * g.smallHeight : 0);
    return g;
}

std::vector<PrintedReminder> ReminderPrintout::remindersBetween(year_month_day first,
                                                                year_month_day last) const {
    // Without a source, every page has no reminders.
    return settings_.reminders ? settings_.reminders(first, last) : std::vector<PrintedReminder>{};
}

int ReminderPrintout::pagesOf(const ReminderPagePlan& plan) const {
    // Only daily pages split. A rows-per-page of 0 or less counts as one page, which also avoids
    // dividing by it.
    if ((plan.kind != Kind::Agenda && plan.kind != Kind::Screen) || dailyRowsPerPage_ <= 0) {
        return 1;
    }
    const std::vector<int> rows = dailyRows(remindersBetween(plan.day, plan.day),
                                            settings_.startHour, plan.kind == Kind::Agenda);
    const int needed = dailyRowsNeeded(rows, settings_.todo.size());
    // Ceiling division, for example 25 rows needed at 10 a page gives 3 pages.
    return std::max(1, (needed + dailyRowsPerPage_ - 1) / dailyRowsPerPage_);
}

ReminderPagePlan ReminderPrintout::pagePlan(int page) const {
    int n = std::max(1, page);
    // Subtracts each base page's share until n falls inside one. The loop ends because each base
    // page takes at least one page. For example, if base 1 takes 2 pages, page 3 becomes the first
    // page of base 2, and page 2 starts at row dailyRowsPerPage_.
    for (int base = 1;; ++base) {
        ReminderPagePlan plan = planPage(settings_.format, settings_.layout, settings_.shown, base);
        const int pages = pagesOf(plan);
        if (n <= pages) {
            plan.firstRow = (n - 1) * dailyRowsPerPage_;
            return plan;
        }
        n -= pages;
    }
}

void ReminderPrintout::beginPrinting(DeviceContext& dc, PrintInfo& info) {
    dailyRowsPerPage_ = dailyRowsPerPage(geometry(dc, info.drawRect, info.preview, settings_));
    // The base count is taken uncut so that pages split across days are counted before the job's
    // last page is applied.
    const int base = pageCountFor(settings_.format, settings_.layout, settings_.shown,
                                  PrintInfo::kUnknownLastPage);
    int pages = 0;
    for (int page = 1; page <= base; ++page) {
        pages += pagesOf(planPage(settings_.format, settings_.layout, settings_.shown, page));
    }
    pageCount_ = std::max(1, std::min(pages, info.toPage));
}

void ReminderPrintout::prepareDC(DeviceContext& /*dc*/, PrintInfo& info) {
    if (!info.preview) {
        // Only a printer stops at the count. Preview keeps going, with pagePlan supplying further
        // days.
        info.continuePrinting = info.currentPage <= pageCount_;
    }
}

void ReminderPrintout::printPage(DeviceContext& dc, PrintInfo& info) {
    // Measured again on each page's own dc, because fonts and resolution can differ between
    // preview and printer.
    const ReminderPageGeometry g = geometry(dc, info.drawRect, info.preview, settings_);
    const ReminderPagePlan plan = pagePlan(info.currentPage);
    ReminderPagePainter painter(dc, g, settings_);
    const year_month ym = plan.day.year() / plan.day.month();
    switch (plan.kind) {
        case Kind::Agenda:
        case Kind::Screen:
            painter.drawDaily(plan.day, remindersBetween(plan.day, plan.day),
                              plan.kind == Kind::Agenda, plan.firstRow);
            break;
        case Kind::Week: {
            const year_month_day sunday = weekStart(plan.day);
            // A week page reads the reminders from Sunday through Saturday of the plan day's week.
            painter.drawWeek(plan.day, remindersBetween(sunday, stepDays(sunday, 6)));
            break;
        }
        case Kind::Month:
            painter.drawMonth(ym, remindersBetween(ym / 1, ym / last));
            break;
        case Kind::Year:
            painter.drawYear(plan.day.year());
            // Returns here so the yearly page gets no extra small calendar band.
            return;  // the page is made of small calendars
    }
    if (settings_.smallCalendars) {
        // Fills the band below contentBottom with the previous, current and next month. A
        // neighbour outside the calendar's range comes back empty, and its place is left blank.
        painter.drawSmallCalendars({g.page.left, g.contentBottom, g.page.right, g.page.bottom},
                                   {monthInRange(ym, -1), ym, monthInRange(ym, 1)});
    }
}

}  // namespace ledgerly
