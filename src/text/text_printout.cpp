/*
 * Paginates and prints a text. beginPrinting picks and selects the font, then paginate breaks the
 * text into lines and pages. prepareDC stops the job after the last page, and printPage draws the
 * frame and one page's lines. font_, lines_, linesPerPage_ and pageFirstLine_ are filled by
 * beginPrinting and paginate, so those two must run before any other call.
 */
#include "text/text_printout.h"

#include <algorithm>

#include "text/text_page_frame.h"
#include "text/text_print_font.h"

namespace ledgerly {

TextPrintout::TextPrintout(TextPrintSettings settings) : s_(std::move(settings)) {}

QString TextPrintout::header(int page) const {
    return expandHeaderFooter(s_.pageSetup.header, s_.documentName, page);
}

QString TextPrintout::footer(int page) const {
    return expandHeaderFooter(s_.pageSetup.footer, s_.documentName, page);
}

// Tab stops are in dialog units, four per average character. For example, 32 units with an average
// width of 7 gives 32 * 7 / 4 = 56 device units, or 8 characters. Both steps are kept at 1 or
// more.
int TextPrintout::tabWidth(const DeviceContext& dc) const {
    const int ave = std::max(1, dc.textMetrics().tmAveCharWidth);
    return std::max(1, s_.tabStops * ave / 4);
}

int TextPrintout::paginate(DeviceContext& dc, const Rect& draw) {
    const int h = std::max(1, dc.textMetrics().tmHeight);
    // Header and footer keep their space on every page when they have any text (the page number
    // never expands to nothing).
    const Rect body = textPageBody(draw, h, !header(1).isEmpty(), !footer(1).isEmpty());
    // For example, a body 1000 units high with h = 45 holds 22 lines. A body shorter than one line
    // still gets one line.
    linesPerPage_ = std::max(1, body.height() / h);
    const TextMeasure measure(dc, tabWidth(dc));
    lines_ = breakLines(s_.text, measure, body.width(), s_.wordWrap);
    pageFirstLine_.clear();
    for (int first = 0; first < static_cast<int>(lines_.size()); first += linesPerPage_) {
        pageFirstLine_.push_back(first);
    }
    // An empty text breaks into no lines, so one empty page is recorded and the page count is 1.
    if (pageFirstLine_.empty()) {
        pageFirstLine_.push_back(0);
    }
    return pageCount();
}

// The page number is clamped to 1..pageCount. The empty page, which has no line, reports offset 0.
int TextPrintout::firstOffsetOfPage(int page) const {
    const int index = std::clamp(page, 1, pageCount()) - 1;
    const int line = pageFirstLine_[index];
    return line < static_cast<int>(lines_.size()) ? lines_[line].start : 0;
}

// Returns the last page whose first offset is at or before the given offset. An offset before
// every page start falls back to page 1.
int TextPrintout::pageOfOffset(int offset) const {
    int page = 1;
    for (int p = 1; p <= pageCount(); ++p) {
        if (firstOffsetOfPage(p) <= offset) {
            page = p;
        }
    }
    return page;
}

void TextPrintout::beginPrinting(DeviceContext& dc, PrintInfo& info) {
    font_ = textPrintingFont(s_.font, s_.displayFont, s_.screenDpiX, s_.screenDpiY, dc.logPixelsX(),
                             dc.logPixelsY());
    dc.selectFont(font_);
    info.maxPage = paginate(dc, info.drawRect);
    // A preview opens at the page that holds the selection start.
    if (info.preview) {
        info.currentPage = pageOfOffset(s_.selectionStart);
    }
}

void TextPrintout::prepareDC(DeviceContext& /*dc*/, PrintInfo& info) {
    info.continuePrinting = info.currentPage <= pageCount();
}

void TextPrintout::printPage(DeviceContext& dc, PrintInfo& info) {
    dc.selectFont(font_);
    const int h = std::max(1, dc.textMetrics().tmHeight);
    const Rect body =
        drawTextPageFrame(dc, info.drawRect, header(info.currentPage), footer(info.currentPage));
    // A page outside the paginated range gets only its header and footer.
    const int page = info.currentPage - 1;
    if (page < 0 || page >= pageCount()) {
        return;
    }
    const int first = pageFirstLine_[page];
    const int last = std::min<int>(first + linesPerPage_, static_cast<int>(lines_.size()));
    const int tab = tabWidth(dc);
    const unsigned flags = dt::kSingleLine | dt::kExpandTabs | dt::kNoPrefix;
    int y = body.top;
    for (int i = first; i < last; ++i) {
        const LineSpan& line = lines_[i];
        // An empty line skips drawText but still moves y down, so blank lines keep their space.
        if (line.length > 0) {
            Rect r{body.left, y, body.right, y + h};
            dc.drawText(s_.text.mid(line.start, line.length), r, flags, tab);
        }
        y += h;
    }
}

}  // namespace ledgerly
