/*
 * Implements the helpers list printouts share. ListPrintJob::begin fixes the resolution, header
 * and footer times and page range once, and later calls read them: inches turns sizes into device
 * units, header and footer expand per page, and drawListPageFrame draws both and returns the space
 * left between them. The paginations compute the first entry of every column or page up front, so
 * page counts are known before drawing.
 */
#include "platform/print/list_printing.h"

#include <algorithm>

#include "platform/print/text_layout.h"

namespace ledgerly {

int listPrintResolution(int printQuality, int yResolution, bool preview) {
    int quality = printQuality;
    switch (printQuality) {
        case print_quality::kHigh:
            quality = 300;
            break;
        case print_quality::kMedium:
            quality = 180;
            break;
        case print_quality::kLow:
        case print_quality::kDraft:
            quality = 75;
            break;
        default:
            break;
    }
    // The larger value wins: a draft code (-1, so 75) with a 300-dpi device gives 300.
    const int resolution = std::max(quality, yResolution);
    if (preview && resolution <= 0) {
        return 180;
    }
    return resolution;
}

ListPrintJob ListPrintJob::begin(const DeviceContext& dc, const PrintInfo& info,
                                 const PageSetupValues& pageSetup, const QString& documentName,
                                 const ClockReading& now) {
    ListPrintJob job;
    // Quality 0 is neither a code nor a dpi, so the device's vertical resolution decides; a
    // preview reporting 0 dots gets 180.
    job.resolution = listPrintResolution(0, dc.logPixelsY(), info.preview || dc.isPreview());
    job.headerTime = chooseTime(pageSetup.headerTime, documentName, now);
    job.footerTime = chooseTime(pageSetup.footerTime, documentName, now);
    job.firstPage = info.fromPage;
    job.lastPage = info.toPage;
    job.pageSetup = pageSetup;
    job.documentName = documentName;
    return job;
}

QString ListPrintJob::header(int page) const {
    return expandHeaderFooter(pageSetup.header, documentName, page);
}

QString ListPrintJob::footer(int page) const {
    return expandHeaderFooter(pageSetup.footer, documentName, page);
}

int ListPrintJob::inches(double value) const {
    constexpr double kLimit = 1'000'000;
    const double units = value * resolution;
    // A negated comparison, so NaN, which fails every comparison, lands here along with large
    // negatives; large positives are clamped below.
    if (!(units > -kLimit)) {
        return units < 0 ? static_cast<int>(-kLimit) : 0;  // NaN gives 0
    }
    return static_cast<int>(std::min(units, kLimit));
}

QString formatListHeaderTime(const ClockReading& time) {
    return QString::fromStdString(formatDateTime("%m/%d/%y@%H:%M:", time.when)) +
           QStringLiteral("%1").arg(time.second, 2, 10, QLatin1Char('0'));
}

Rect listBodyRect(const Rect& draw) {
    return {draw.left + 2, draw.top + 2, draw.right - 2, draw.bottom - 2};
}

Rect cutListPageEdge(Rect body, int resolution, bool landscape) {
    (landscape ? body.right : body.bottom) -= resolution / 8;
    return body;
}

Rect drawListPageFrame(DeviceContext& dc, Rect body, const ListPrintJob& job, int page, int h) {
    dc.selectPen(PenStyle::Solid, 0);
    const QString header = job.header(page);
    if (!header.isEmpty()) {
        // The header gives way to the time at the right, a blank apart.
        const QString time = formatListHeaderTime(job.headerTime);
        // Room left after the time and one blank: a 2400-unit line with 600 units of time and
        // blank leaves 1800 for the elided header.
        const int room = body.right - body.left - dc.textWidth(time + QLatin1Char(' '));
        dc.setTextAlign(TextAlign::Left);
        dc.textOut(body.left, body.top, elideMiddle(dc, header, room));
        dc.setTextAlign(TextAlign::Right);
        dc.textOut(body.right, body.top, time);
        // A quarter line before the rule and another after it, so a header takes about h + h/2 in
        // all.
        body.top += h + h / 4;
        dc.moveTo(body.left, body.top);
        dc.lineTo(body.right, body.top);
        body.top += h / 4;
    } else {
        body.top += job.resolution / 8;
    }
    const QString footer = job.footer(page);
    if (!footer.isEmpty()) {
        body.bottom -= h;
        // Centred on x, so it may spread as far as the nearer edge on both sides.
        const int x = (body.right - body.left) / 2;
        const int room = 2 * std::min(x - body.left, body.right - x);
        dc.setTextAlign(TextAlign::Center);
        dc.textOut(x, body.bottom, elideMiddle(dc, footer, room));
        body.bottom -= h / 4;
        dc.moveTo(body.left, body.bottom);
        dc.lineTo(body.right, body.bottom);
        body.bottom -= h / 4;
    } else {
        body.bottom -= job.resolution / 4;
    }
    dc.setTextAlign(TextAlign::Left);
    return body;
}

int listInnerMargin(int resolution) {
    return static_cast<int>(resolution * 0.05);
}

std::optional<int> nthEdge(int base, int index, int step) {
    const long long edge = base + static_cast<long long>(index) * step;
    if (edge < -10'000'000 || edge > 10'000'000) {
        return std::nullopt;
    }
    return static_cast<int>(edge);
}

int ColumnPagination::pageCount() const {
    // Ceiling division with a floor of one page, so an empty list still prints one page.
    return std::max(1, (columnCount() + columnsPerPage - 1) / columnsPerPage);
}

int ColumnPagination::pageFirst(int page, int entryCount) const {
    const int column = (page - 1) * columnsPerPage;
    // Pages before the first give 0 and pages past the last give entryCount, so pageFirst(page +
    // 1) always ends a page.
    if (page < 1 || column >= columnCount()) {
        return page < 1 ? 0 : entryCount;
    }
    return columnFirst[column];
}

int ColumnPagination::columnEnd(int column, int entryCount) const {
    return column + 1 < columnCount() ? columnFirst[column + 1] : entryCount;
}

ColumnPagination paginateColumns(const std::vector<int>& linesOf, int columnsPerPage,
                                 int linesPerColumn) {
    ColumnPagination p;
    p.columnsPerPage = std::max(1, columnsPerPage);
    int used = 0;
    for (int i = 0; i < static_cast<int>(linesOf.size()); ++i) {
        const int need = linesOf[i];
        // With 10 lines per column and entries of 4, 5 and 3 lines, 4 + 5 fit and 9 + 3 does not,
        // so columns start at entries 0 and 2; the used > 0 test keeps a tall entry from opening a
        // column after an empty one.
        if (p.columnFirst.empty() || (used > 0 && used + need > linesPerColumn)) {
            p.columnFirst.push_back(i);
            used = 0;
        }
        used += need;
    }
    return p;
}

int rowsPerPage(int rowLines, int linesPerPage, int rowHeight, int bodyHeight) {
    int rows = linesPerPage / std::max(1, rowLines);
    if (rowHeight > 0) {
        // Both limits apply: 2-line rows with 50 lines allow 25, but 300-unit rows in a 6000-unit
        // body allow 20, so 20 rows.
        rows = std::min(rows, bodyHeight / rowHeight);
    }
    return std::max(1, rows);
}

std::vector<int> paginateRows(int entryCount, int perRow, int rowLines, int linesPerPage,
                              int rowHeight, int bodyHeight) {
    perRow = std::max(1, perRow);
    const int perPage = rowsPerPage(rowLines, linesPerPage, rowHeight, bodyHeight) * perRow;
    std::vector<int> first;
    // An empty list still gets one page starting at 0; 25 entries at 10 a page give pages starting
    // at 0, 10 and 20.
    for (int i = 0; i < entryCount || first.empty(); i += perPage) {
        first.push_back(i);
        if (entryCount == 0) {
            break;
        }
    }
    return first;
}

}  // namespace ledgerly
