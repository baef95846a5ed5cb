#pragma once
// The printout of a reminder calendar in its four formats, each in two layouts: daily (an agenda
// of half-hour rows, or the reminders in list order), weekly (the week on one page, or one daily
// agenda a day), monthly (the month on one page, or one week a page) and yearly (twelve small
// calendars on one page, or one month a page), optionally with three small month calendars at
// the bottom of each page. It reads the reminders of each page's period from its source, so the
// view it came from is never moved while printing; print, preview and --print-to run it.
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/font_desc.h"
#include "platform/print/list_printing.h"

namespace ledgerly {

// One reminder as a printout shows it.
struct PrintedReminder {
    std::chrono::year_month_day day;
    int start = 0;  // wall-clock minutes since midnight
    int end = 0;
    QString text;  // the reminder's own text, trailing blanks removed
    bool alarm = false;
};

// The reminders of the days first to last, in list order (by day and start time).
using ReminderSource = std::function<std::vector<PrintedReminder>(
    std::chrono::year_month_day first, std::chrono::year_month_day last)>;

struct ReminderPrintSettings {
    int format = 2;  // ReminderPrintout::Format
    int layout = 1144;
    bool smallCalendars = false;
    bool showTime = true;
    int startHour = 7;                  // first hour of the daily agenda, 0 to 23
    std::chrono::year_month_day shown;  // the date the printed period is taken from
    FontDesc body;                      // printer units
    FontDesc heading;
    FontDesc small;
    std::vector<QString> todo;  // the to-do list's lines, in list order
    ReminderSource reminders;
};

// What one page shows: the kind of page and the date its period is taken from; a daily page
// whose day needs more rows than a page holds goes on over further pages from firstRow.
struct ReminderPagePlan {
    enum class Kind { Agenda, Screen, Week, Month, Year };
    Kind kind = Kind::Month;
    std::chrono::year_month_day day;
    int firstRow = 0;

    bool operator==(const ReminderPagePlan&) const = default;
};

// Lengths every page of a reminder printout is laid out with, in device units.
struct ReminderPageGeometry {
    int resolution = 300;  // dots per inch
    int gap = 15;          // resolution × 0.05
    Rect page;             // the drawing area less 2 units a side and 1/8 inch at the bottom
    int lineHeight = 0;    // text height of the body font
    int headingHeight = 0;
    int smallHeight = 0;
    int contentBottom = 0;  // above the small calendars when they are printed
};

class ReminderPrintout : public Printable {
public:
    enum Format { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };
    static constexpr int kFirstLayout = 1144;
    static constexpr int kSecondLayout = 1145;

    explicit ReminderPrintout(ReminderPrintSettings settings);

    void beginPrinting(DeviceContext& dc, PrintInfo& info) override;
    // Print preview keeps offering a next page; a printer stops after the last page.
    void prepareDC(DeviceContext& dc, PrintInfo& info) override;
    void printPage(DeviceContext& dc, PrintInfo& info) override;

    const ReminderPrintSettings& settings() const { return settings_; }
    // The pages of the job begun last.
    int pageCount() const { return pageCount_; }

    // Pages of a format and layout for a shown date, at most lastPage (the last page asked for),
    // each day of a daily page counted as one page.
    static int pageCountFor(int format, int layout, std::chrono::year_month_day shown,
                            int lastPage);
    // What page n (from 1) shows, each day of a daily page counted as one page. Pages past the
    // count (print preview) go on to the next days, weeks or months, within the printable years;
    // one-page layouts repeat their page.
    static ReminderPagePlan planPage(int format, int layout, std::chrono::year_month_day shown,
                                     int page);
    // What page n (from 1) of the job begun last shows: the pages of planPage, a day whose
    // reminders or to-do items run past one page taking as many pages as they need.
    ReminderPagePlan pagePlan(int page) const;
    // Geometry of a page drawn on dc in the rectangle draw (the printable area).
    static ReminderPageGeometry geometry(DeviceContext& dc, const Rect& draw, bool preview,
                                         const ReminderPrintSettings& settings);

private:
    std::vector<PrintedReminder> remindersBetween(std::chrono::year_month_day first,
                                                  std::chrono::year_month_day last) const;
    // The pages the page of planPage takes.
    int pagesOf(const ReminderPagePlan& plan) const;

    ReminderPrintSettings settings_;
    int pageCount_ = 0;
    int dailyRowsPerPage_ = 0;  // of the job begun last
};

}  // namespace ledgerly
