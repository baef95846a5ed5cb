#pragma once
// What every list printout (directory, labels, glossary, calendar) shares: the values fixed when
// a job begins, the list page frame with header, footer and the header's time, and the
// paginations that fix the first entry of every page before anything is drawn. All lengths are
// device units; inches become device units as trunc(inches × resolution).
#include <QString>
#include <optional>
#include <vector>

#include "platform/print/device_context.h"
#include "platform/print/page_setup.h"
#include "platform/print/printable.h"

namespace ledgerly {

// Printer print-quality codes, as printer settings report them in place of dots per inch.
namespace print_quality {
constexpr int kHigh = -4;
constexpr int kMedium = -3;
constexpr int kLow = -2;
constexpr int kDraft = -1;
}  // namespace print_quality

// Dots per inch a list printout turns inches into: the larger of the print quality (a negative
// code maps to 300, 180, 75 or 75) and the vertical resolution. In preview a resolution of 0
// becomes 180.
int listPrintResolution(int printQuality, int yResolution, bool preview);

// The values a list printout fixes when its job begins.
struct ListPrintJob {
    int resolution = 300;
    ClockReading headerTime;
    ClockReading footerTime;
    int firstPage = 1;  // the range asked for; lastPage is PrintInfo::kUnknownLastPage for all
    int lastPage = PrintInfo::kUnknownLastPage;
    PageSetupValues pageSetup;
    QString documentName;  // path, or title when never saved

    // Resolution from the device, times by the page set-up's choices, range from info.
    static ListPrintJob begin(const DeviceContext& dc, const PrintInfo& info,
                              const PageSetupValues& pageSetup, const QString& documentName,
                              const ClockReading& now);

    QString header(int page) const;
    QString footer(int page) const;
    // trunc(value × resolution), held within ±1,000,000 units so that no typed size overflows.
    int inches(double value) const;
};

// The printed form of a header time: month/day/year, "@", hours:minutes:seconds, every number two
// digits, the year modulo 100, hours 00 to 23 ("04/07/26@13:05:09").
QString formatListHeaderTime(const ClockReading& time);

// The drawing rectangle shrunk by 2 device units on every side: where list pages start.
Rect listBodyRect(const Rect& draw);

// Takes 1/8 inch off the right edge in landscape, off the bottom otherwise.
Rect cutListPageEdge(Rect body, int resolution, bool landscape);

// The header (expanded text at the top left, the header time right-aligned at the top right,
// a rule under them) and the centred footer with a rule over it, drawn with the selected font of
// line height h. An empty header leaves 1/8 inch, an empty footer 1/4 inch. Returns the body left
// between them.
Rect drawListPageFrame(DeviceContext& dc, Rect body, const ListPrintJob& job, int page, int h);

// The inner margin of a label, envelope part, card or ruled box: trunc(resolution × 0.05).
int listInnerMargin(int resolution);

// base + index × step: the edge of the index-th label or card of a row or column, or nothing
// when it lies so far off the page that device units could not hold it (thousands of cards to a
// row, or a size read from a damaged file).
std::optional<int> nthEdge(int base, int index, int step);

// Entries laid into columns of linesPerColumn lines, columnsPerPage columns to a page, in order.
// An entry goes whole into the column where it fits, else it starts the next column; an entry
// taller than a whole column gets a column of its own (and is cut at its bottom when drawn), so
// every entry is placed and the pagination always ends.
struct ColumnPagination {
    int columnsPerPage = 1;
    std::vector<int> columnFirst;  // list index of the first entry of every column

    int pageCount() const;
    int columnCount() const { return static_cast<int>(columnFirst.size()); }
    // First entry of page (1-based) and of the page after it (the entry count past the end).
    int pageFirst(int page, int entryCount) const;
    // [first, end) of column c (0-based over the whole printout).
    int columnEnd(int column, int entryCount) const;
};
ColumnPagination paginateColumns(const std::vector<int>& linesOf, int columnsPerPage,
                                 int linesPerColumn);

// Rows of perRow entries, each row rowLines lines and rowHeight device units high. A page takes
// rows while their lines fit linesPerPage and the rows themselves fit bodyHeight, and at least
// one row (a row shorter than one line still counts as one). Returns the first entry of every
// page.
std::vector<int> paginateRows(int entryCount, int perRow, int rowLines, int linesPerPage,
                              int rowHeight, int bodyHeight);
// The rows of such a page (at least one).
int rowsPerPage(int rowLines, int linesPerPage, int rowHeight, int bodyHeight);

}  // namespace ledgerly
