/*
 * Lays out and draws a glossary printout, either as a ruled list or as diskette labels.
 * beginPrinting starts the job, narrows labels to one entry when only the selected item is wanted,
 * and caches each entry's text. The first printPage measures fonts, works out the body rectangle
 * and paginates once. After that, pages_ maps each page number to the entry and text line it
 * begins with, and prepareDC stops a job that is not a preview after the last page. drawListPage
 * and drawLabelsPage each draw one page from that map.
 */
#include "glossary/glossary_printout.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/print/font_scale.h"
#include "platform/print/text_layout.h"

namespace ledgerly {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// True only when position exists and holds '1'; a short field string leaves the later fields off.
bool selected(const std::string& fields, std::size_t position) {
    return fields.size() > position && fields[position] == '1';
}

}  // namespace

QString glossaryLabelDate(std::chrono::year_month_day date) {
    // A time of 0 is passed, so only the date part is formatted.
    return QString::fromStdString(formatDateTime("%m/%d/%Y", DateTime{date, 0}));
}

std::vector<GlossaryPageStart> paginateGlossaryList(const std::vector<int>& textLines,
                                                    int linesPerPage) {
    // Clamped to at least one line; with zero, line += perPage below would not advance and the
    // loop would never end.
    const int perPage = std::max(1, linesPerPage);
    std::vector<GlossaryPageStart> pages{{0, 0}};
    int used = 0;
    for (int i = 0; i < static_cast<int>(textLines.size()); ++i) {
        // An empty text still takes one line, matching the minimum of textLinesOf.
        const int text = std::max(1, textLines[i]);
        const int need = text + 4;
        // used > 0 stops an entry that fits nowhere from leaving an empty page before itself.
        if (used > 0 && used + need > perPage) {
            pages.push_back({i, 0});
            used = 0;
        }
        if (need <= perPage) {
            used += need;
            continue;
        }
        // Taller than a page: its first page holds the three heading lines and what fits of the
        // text, every later page text only; the blank line follows the text's last part.
        int line = std::max(1, perPage - 3);
        used = perPage;
        while (line < text) {
            pages.push_back({i, line});
            const int rest = text - line;
            if (rest < perPage) {
                // The final part and its trailing blank line count towards the page that the next
                // entry may share.
                used = rest + 1;
                break;
            }
            line += perPage;
        }
    }
    return pages;
}

GlossaryPrintout::GlossaryPrintout(GlossaryPrintSettings settings)
    : settings_(std::move(settings)) {}

void GlossaryPrintout::beginPrinting(DeviceContext& dc, PrintInfo& info) {
    job_ =
        ListPrintJob::begin(dc, info, settings_.pageSetup, settings_.documentName, settings_.now);
    // Copied, so narrowing to one label leaves settings_.entries whole for a later job.
    entries_ = settings_.entries;
    if (kind() == Labels && settings_.header.labelOutput == GlossaryDocHeader::kSelectedItem &&
        !entries_.empty()) {
        // The selected entry, or the first when none is selected.
        const int at =
            settings_.selected > 0 && settings_.selected < static_cast<int>(entries_.size())
                ? settings_.selected
                : 0;
        entries_ = {entries_[static_cast<std::size_t>(at)]};
    }
    texts_.clear();
    for (const GlossaryEntry& e : entries_) {
        texts_.push_back(q(e.glossary));
    }
    textLines_.clear();
    pages_.clear();
    // Reset so the next job's first printPage paginates again with that job's device context.
    paginated_ = false;
}

void GlossaryPrintout::prepareDC(DeviceContext& /*dc*/, PrintInfo& info) {
    if (!info.preview) {
        // Before pagination the page count is unknown, so printing goes on until printPage has
        // filled pages_; a preview's flag is left unchanged.
        info.continuePrinting = !paginated_ || info.currentPage <= pageCount();
    }
}

int GlossaryPrintout::labelTextTop() const {
    // 0.625 times the job resolution: the gap between a label's top and its first text.
    return static_cast<int>(job_.resolution * 0.625);
}

int GlossaryPrintout::textLinesOf(DeviceContext& dc, int i, int boxWidth) const {
    const TextMeasure measure(dc, 0);
    const auto wrapped = breakLines(texts_[static_cast<std::size_t>(i)], measure, boxWidth, true);
    return std::max(1, static_cast<int>(wrapped.size()));
}

void GlossaryPrintout::paginate(DeviceContext& dc, const Rect& body, const Rect& sheet,
                                const Metrics& m) {
    const int count = static_cast<int>(entries_.size());
    // Whole lines only; any part of a line at the bottom of the body goes unused.
    const int linesPerPage = body.height() / m.lineHeight;
    if (kind() == Labels) {
        const GlossaryDocHeader& s = settings_.header;
        // Held within the page's reach, so a size read from a damaged file cannot overflow.
        const double lines =
            (static_cast<double>(s.labelHeight) * job_.resolution - m.labelTitleHeight) /
            m.lineHeight;
        // A value that is not finite counts as zero lines.
        const int rowLines =
            std::isfinite(lines) ? static_cast<int>(std::clamp(lines, -1e6, 1e6)) : 0;
        LabelGrid typed;
        typed.left = body.left;
        typed.top = body.top;
        typed.stepX = job_.inches(s.labelWidth) + job_.inches(s.labelGap);
        typed.stepY = job_.inches(s.labelHeight);
        typed.perRow = s.labelsPerRow;
        typed.rowsPerPage = rowsPerPage(rowLines, linesPerPage, job_.inches(s.labelHeight),
                                        body.height() - labelTextTop());
        grid_ = labelGrid(settings_.sheet, typed, sheet, s.labelLeftMargin, s.labelTopMargin,
                          static_cast<double>(s.labelWidth) + static_cast<double>(s.labelGap),
                          job_.resolution);
        // Label pages start at the entry numbers the grid returns; labels never split, so each
        // start's line is 0.
        const std::vector<int> first = grid_.paginate(count);
        pages_.clear();
        for (int f : first) {
            pages_.push_back({f, 0});
        }
    } else {
        const int boxWidth = body.width() - 2 * listInnerMargin(job_.resolution);
        // Pre-sized with one line per entry, so textLines_ has a slot for every printed entry
        // before measuring.
        textLines_.assign(entries_.size(), 1);
        for (int i = 0; i < count; ++i) {
            textLines_[static_cast<std::size_t>(i)] = textLinesOf(dc, i, boxWidth);
        }
        pages_ = paginateGlossaryList(textLines_, linesPerPage);
    }
    paginated_ = true;
}

void GlossaryPrintout::printPage(DeviceContext& dc, PrintInfo& info) {
    dc.selectFont(settings_.printFont);
    Metrics m;
    const TextMetrics tm = dc.textMetrics();
    // Clamped to 1 so the divisions by line height in paginate and below cannot divide by zero.
    m.lineHeight = std::max(1, tm.tmHeight);
    m.widest = std::max(1, tm.tmMaxCharWidth);
    const int page = info.currentPage;
    Rect body = listBodyRect(info.drawRect);
    if (kind() == Labels) {
        const GlossaryDocHeader& s = settings_.header;
        body.left += job_.inches(s.labelLeftMargin);
        body.top += job_.inches(s.labelTopMargin);
        body.bottom -= job_.resolution / 2;
        m.labelFont = settings_.printFont;
        // 24 screen units scaled to printer units; at 96 screen dpi and a 600 dpi printer,
        // mulDiv(24, 600, 96) gives 150.
        m.labelFont.height = mulDiv(24, dc.logPixelsY(), std::max(1, settings_.screenDpiY));
        m.labelFont.weight = 700;
        dc.selectFont(m.labelFont);
        // The title height is measured with the bold label font, then the print font is restored
        // for the rest of the label.
        m.labelTitleHeight = dc.textMetrics().tmHeight;
        dc.selectFont(settings_.printFont);
    } else {
        body = drawListPageFrame(dc, body, job_, page, m.lineHeight);
        if (dc.isLandscape()) {
            body.right -= job_.resolution / 2;
        }
        // Trimmed to whole lines so the last box ends on a full line; for example, a height of
        // 1000 with 48-unit lines becomes 960.
        body.bottom = body.top + std::max(0, body.height() / m.lineHeight) * m.lineHeight;
    }
    // Pagination needs device metrics, so it runs once, on the first page drawn, and sets maxPage
    // for the rest of the job.
    if (!paginated_) {
        paginate(dc, body, info.sheetRect, m);
        info.maxPage = pageCount();
    }
    // Pages outside the paginated range, or a printout with no entries, get nothing past the list
    // frame already drawn.
    if (page < 1 || page > pageCount() || entries_.empty()) {
        return;
    }
    if (kind() == Labels) {
        drawLabelsPage(dc, page, m);
    } else {
        drawListPage(dc, page, body, m);
    }
}

void GlossaryPrintout::drawListPage(DeviceContext& dc, int page, const Rect& body,
                                    const Metrics& m) {
    const int count = static_cast<int>(entries_.size());
    const GlossaryPageStart start = pages_[static_cast<std::size_t>(page - 1)];
    const GlossaryPageStart end =
        page < pageCount() ? pages_[static_cast<std::size_t>(page)] : GlossaryPageStart{count, 0};
    const int L = m.lineHeight;
    const int l = body.left;
    const int r = body.right;
    const int inset = listInnerMargin(job_.resolution);
    const int v = 8 * m.widest;
    int y = body.top;
    dc.selectPen(PenStyle::Solid, 0);
    dc.setTextAlign(TextAlign::Left);
    auto rule = [&dc](int x0, int y0, int x1, int y1) {
        dc.moveTo(x0, y0);
        dc.lineTo(x1, y1);
    };
    // end.entry is drawn only when the next page starts inside its text, and then only its first
    // end.line lines.
    for (int i = start.entry; i < count && (i < end.entry || (i == end.entry && end.line > 0));
         ++i) {
        const GlossaryEntry& e = entries_[static_cast<std::size_t>(i)];
        // from and to are the text lines of entry i on this page; from 0 also means this page
        // draws the entry's three heading lines.
        const int from = i == start.entry ? start.line : 0;
        const int lines = textLines_[static_cast<std::size_t>(i)];
        const int to = i == end.entry ? end.line : lines;
        const int top = y;
        if (from == 0) {
            const std::pair<const char*, QString> heading[] = {
                {"Title:", q(e.title)},
                {"Subject:", q(e.subject)},
                {"Date:", q(glossaryLongDate(e.date))}};
            for (const auto& [label, value] : heading) {
                dc.textOut(l + inset, y, QString::fromLatin1(label));
                dc.textOut(l + v, y, value);
                rule(l, y, r, y);
                y += L;
            }
            // A vertical rule between captions and values across the three heading lines, 8 widest
            // characters from the left edge, less the inset.
            rule(l + v - inset, top, l + v - inset, y);
        }
        Rect box{l + inset, y, r - inset, y + (to - from) * L};
        const QString& text = texts_[static_cast<std::size_t>(i)];
        // Whole entries are drawn with word breaks; parts are rebuilt from the same breakLines
        // spans, so page breaks fall exactly on the lines counted in paginate.
        if (from == 0 && to == lines) {
            dc.drawText(text, box, dt::kWordBreak | dt::kNoPrefix);
        } else {
            // A part of an entry taller than a page: the lines its text wraps into, from this
            // page's first.
            const TextMeasure measure(dc, 0);
            const std::vector<LineSpan> wrapped = breakLines(text, measure, box.width(), true);
            QStringList part;
            // An entry whose text goes on past this page stops at end.line; otherwise the part
            // runs to the last wrapped line.
            const int last = i == end.entry ? to : static_cast<int>(wrapped.size());
            for (int k = from; k < last && k < static_cast<int>(wrapped.size()); ++k) {
                part.push_back(text.mid(wrapped[static_cast<std::size_t>(k)].start,
                                        wrapped[static_cast<std::size_t>(k)].length));
            }
            dc.drawText(part.join(QLatin1Char('\n')), box, dt::kNoPrefix);
        }
        rule(l, y, r, y);
        rule(l, box.bottom, r, box.bottom);
        rule(l, top, l, box.bottom);
        rule(r - 1, top, r - 1, box.bottom);
        // One blank line follows each box; this is the fourth extra line counted for each entry in
        // pagination.
        y = box.bottom + L;
    }
}

void GlossaryPrintout::drawLabelsPage(DeviceContext& dc, int page, const Metrics& m) {
    const GlossaryDocHeader& s = settings_.header;
    const int count = static_cast<int>(entries_.size());
    const int first = pages_[static_cast<std::size_t>(page - 1)].entry;
    const int end = page < pageCount() ? pages_[static_cast<std::size_t>(page)].entry : count;
    const int width = job_.inches(s.labelWidth);
    const int height = job_.inches(s.labelHeight);
    const int inset = listInnerMargin(job_.resolution);
    const int textTop = labelTextTop();
    // Options character 2 set to '0' left-aligns label text; any other value, or no such
    // character, centres it.
    const unsigned align =
        settings_.options.size() > 2 && settings_.options[2] == '0' ? dt::kLeft : dt::kCenter;
    for (int i = first; i < end; ++i) {
        // An entry whose slot has no corner in the grid is skipped.
        const auto corner = grid_.slot(grid_.slotOf(i, first));
        if (!corner) {
            continue;
        }
        const auto [x0, y] = *corner;
        const GlossaryEntry& e = entries_[static_cast<std::size_t>(i)];
        const int x1 = x0 + width;
        int t = y + textTop;
        // labelFields characters 0 to 3 choose title, subject, date and text; the title gets its
        // own bold, centred single line above the rest.
        if (selected(s.labelFields, 0)) {
            dc.selectFont(m.labelFont);
            Rect title{x0 + inset, t, x1 - inset, t + m.labelTitleHeight};
            dc.drawText(q(e.title), title, dt::kCenter | dt::kSingleLine | dt::kNoPrefix);
            dc.selectFont(settings_.printFont);
            t += m.labelTitleHeight;
        }
        QString text;
        if (selected(s.labelFields, 1)) {
            text += q(e.subject) + QLatin1Char('\n');
        }
        if (selected(s.labelFields, 2)) {
            text += glossaryLabelDate(e.date) + QLatin1Char('\n');
        }
        if (selected(s.labelFields, 3)) {
            text += texts_[static_cast<std::size_t>(i)];
        }
        if (!text.isEmpty()) {
            Rect box{x0 + inset, t, x1 - inset, y + textTop + height};
            dc.drawText(text, box, dt::kWordBreak | dt::kNoPrefix | align);
        }
    }
}

}  // namespace ledgerly
