/*
 * Lays out and draws a phone directory printout in one of its five modes. beginPrinting copies the
 * entries and names, narrows them to one entry for a "Selected Item" range and marks where letter
 * headings go. The first printPage call measures the printable body and calls paginate, which
 * fills pageFirst_ (plus columns_ or grid_) and sets maxPage. Later pages and prepareDC rely on
 * that state. phoneLabelText builds the text of one label or envelope.
 */
#include "phones/phone_printout.h"

#include <algorithm>

namespace ledgerly {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Column gap of the directory pages.
int columnGap(int resolution) {
    // Four hundredths of the resolution, so a resolution of 600 gives a gap of 24 device units.
    return static_cast<int>(resolution * 0.04);
}

}  // namespace

QString phoneLabelText(const PhoneEntry& entry, const std::string& fields, bool businessAddress,
                       bool envelope) {
    const QString lineBreak = envelope ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // A field counts only when its character exists and is '1'; with fields "11", first and last
    // name are chosen but not company.
    auto selected = [&fields](std::size_t i) { return fields.size() > i && fields[i] == '1'; };
    QString text;
    if (selected(0)) {
        // The blank is added even when the last name is not chosen, so a chosen but empty first
        // name still makes text non-empty and forces a line break.
        text += q(entry.firstName) + QLatin1Char(' ');
    }
    if (selected(1)) {
        text += q(entry.lastName);
    }
    if (!text.isEmpty()) {
        text += lineBreak;
    }
    if (selected(2)) {
        text += q(entry.company) + lineBreak;
    }
    // The address is always appended, whichever fields are chosen.
    text += q(businessAddress ? entry.businessAddress : entry.homeAddress);
    if (!envelope) {
        // Only CR is replaced, so "12 Elm\r\nTown" becomes "12 Elm \nTown" and keeps its line
        // break.
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return text;
}

PhonePrintout::PhonePrintout(PhonePrintSettings settings) : settings_(std::move(settings)) {}

int PhonePrintout::linesOf(int i) const {
    // An entry with no telephone count still takes one line, and a heading adds two (the letter
    // and a blank line); numPhone 3 with a heading gives 5.
    const int n = entries_[i].numPhone > 0 ? entries_[i].numPhone : 1;
    return n + (heading_[i] ? 2 : 0);
}

void PhonePrintout::beginPrinting(DeviceContext& dc, PrintInfo& info) {
    job_ =
        ListPrintJob::begin(dc, info, settings_.pageSetup, settings_.documentName, settings_.now);
    entries_ = settings_.entries;
    names_ = settings_.names;
    // Resized so names_[i] is valid for every entry even when fewer names were given; the missing
    // ones are empty.
    names_.resize(entries_.size());
    const PhoneDocHeader& h = settings_.header;
    // Compact and expanded directories have no range setting and always print the entire list.
    const std::int16_t range = mode() == Labels      ? h.labelRange
                               : mode() == Envelopes ? h.envelopeRange
                               : mode() == Rolodex   ? h.rolodexRange
                                                     : PhoneDocHeader::kEntireList;
    if (range == PhoneDocHeader::kSelectedItem && !entries_.empty()) {
        // The selected entry, or the first when the first row or none is selected.
        const int at =
            settings_.selected > 0 && settings_.selected < static_cast<int>(entries_.size())
                ? settings_.selected
                : 0;
        entries_ = {entries_[at]};
        names_ = {names_[at]};
    }
    // A heading goes before the first entry and wherever the first character changes, compared
    // case-sensitively; "Adams", "Allen", "Baker" give true, false, true, and consecutive empty
    // names share one heading.
    heading_.assign(entries_.size(), false);
    QChar letter;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const QChar first = names_[i].isEmpty() ? QChar() : names_[i][0];
        heading_[i] = i == 0 || first != letter;
        letter = first;
    }
    // Reset so the first page drawn paginates afresh when the same printout is printed again.
    pageFirst_.clear();
    columns_ = {};
    paginated_ = false;
}

void PhonePrintout::prepareDC(DeviceContext& /*dc*/, PrintInfo& info) {
    if (!info.preview) {
        // Until pagination the job keeps going; after it, printing stops past the last page.
        // Preview leaves the flag alone.
        info.continuePrinting = !paginated_ || info.currentPage <= pageCount();
    }
}

void PhonePrintout::paginate(int linesPerPage, int lineHeight, const Rect& body,
                             const Rect& sheet) {
    const PhoneDocHeader& s = settings_.header;
    const int count = static_cast<int>(entries_.size());
    switch (mode()) {
        case Labels:
        case Rolodex: {
            const bool labels = mode() == Labels;
            const double height = labels ? s.labelHeight : s.rolodexHeight;
            // Text lines that fit in one label or card, e.g. a 1.0 inch height at resolution 600
            // with 50-unit lines gives 12.
            const int rowLines =
                static_cast<int>(height * job_.resolution / std::max(1, lineHeight));
            LabelGrid typed;
            typed.left = body.left;
            typed.top = body.top;
            // The horizontal step is the label width plus the gap; the vertical step is the height
            // alone, with no gap between rows.
            typed.stepX = job_.inches(labels ? s.labelWidth : s.rolodexWidth) +
                          job_.inches(labels ? s.labelGap : s.rolodexGap);
            typed.stepY = job_.inches(height);
            typed.perRow = labels ? s.labelsPerRow : s.rolodexPerRow;
            typed.rowsPerPage =
                rowsPerPage(rowLines, linesPerPage, job_.inches(height), body.height());
            // The same step in inches, passed with the margins so labelGrid can place labels on
            // the sheet's stock.
            const double stepX = static_cast<double>(labels ? s.labelWidth : s.rolodexWidth) +
                                 static_cast<double>(labels ? s.labelGap : s.rolodexGap);
            grid_ = labelGrid(
                settings_.sheet, typed, sheet, labels ? s.labelLeftMargin : s.rolodexLeftMargin,
                labels ? s.labelTopMargin : s.rolodexTopMargin, stepX, job_.resolution);
            pageFirst_ = grid_.paginate(count);
            break;
        }
        case Envelopes:
            pageFirst_.clear();
            // One page per envelope, with at least one page even when there are no entries;
            // printPage then draws nothing on it.
            for (int i = 0; i < std::max(1, count); ++i) {
                pageFirst_.push_back(i);
            }
            break;
        default: {
            std::vector<int> lines(entries_.size());
            for (int i = 0; i < count; ++i) {
                lines[i] = linesOf(i);
            }
            // Two columns a page for compact and one for expanded, with each entry's height from
            // linesOf.
            columns_ = paginateColumns(lines, mode() == Compact ? 2 : 1, linesPerPage);
            pageFirst_.clear();
            for (int p = 1; p <= columns_.pageCount(); ++p) {
                pageFirst_.push_back(columns_.pageFirst(p, count));
            }
            break;
        }
    }
    paginated_ = true;
}

void PhonePrintout::printPage(DeviceContext& dc, PrintInfo& info) {
    // The font is selected before reading metrics; the line height is kept at least 1 because it
    // divides the body height below.
    dc.selectFont(settings_.printerFont);
    const TextMetrics tm = dc.textMetrics();
    const int h = std::max(1, tm.tmHeight);
    const int page = info.currentPage;
    const PhoneDocHeader& s = settings_.header;
    Rect body = listBodyRect(info.drawRect);
    switch (mode()) {
        case Labels:
        case Rolodex: {
            const bool labels = mode() == Labels;
            // Labels and cards are inset by their margins, and half the resolution is taken off
            // the bottom.
            body.left += job_.inches(labels ? s.labelLeftMargin : s.rolodexLeftMargin);
            body.top += job_.inches(labels ? s.labelTopMargin : s.rolodexTopMargin);
            body.bottom -= job_.resolution / 2;
            break;
        }
        case Envelopes:
            break;
        default:
            body = cutListPageEdge(body, job_.resolution, dc.isLandscape());
            body = drawListPageFrame(dc, body, job_, page, h);
            break;
    }
    // The body is trimmed to whole lines: a height of 1030 with 50-unit lines gives 20 lines and a
    // bottom 1000 below the top.
    const int linesPerPage = std::max(0, body.height() / h);
    body.bottom = body.top + linesPerPage * h;
    // Paginates only once, with the body measured on the first page drawn; later pages are assumed
    // to have the same geometry.
    if (!paginated_) {
        paginate(linesPerPage, h, body, info.sheetRect);
        info.maxPage = pageCount();
    }
    // Pages out of range, and printouts with no entries, draw nothing past the frame.
    if (page < 1 || page > pageCount() || entries_.empty()) {
        return;
    }
    switch (mode()) {
        case Labels:
            drawLabelsPage(dc, page);
            break;
        case Envelopes:
            drawEnvelopePage(dc, page, body);
            break;
        case Rolodex:
            drawRolodexPage(dc, page, h);
            break;
        default:
            drawDirectoryPage(dc, page, body, h, tm.tmMaxCharWidth);
            break;
    }
}

std::pair<int, int> PhonePrintout::pageEntries(int page) const {
    const int count = static_cast<int>(entries_.size());
    // Needs page in 1..pageCount(); with pageFirst_ {0, 7, 15} and 20 entries, page 3 gives [15,
    // 20).
    const int first = pageFirst_[page - 1];
    const int end = page < pageCount() ? pageFirst_[page] : count;
    return {first, end};
}

void PhonePrintout::drawDirectoryPage(DeviceContext& dc, int page, const Rect& body, int h,
                                      int charWidth) {
    const int count = static_cast<int>(entries_.size());
    const int g = columnGap(job_.resolution);
    // The numbers take nine maximum character widths at the right of each column, bounded by the
    // divider line.
    const int numbersWidth = 9 * charWidth;
    const bool compact = mode() == Compact;
    struct Column {
        int x0, x1;
    };
    std::vector<Column> columns;
    if (compact) {
        columns = {{body.left, (body.right - body.left) / 2 - g},
                   {(body.right - body.left) / 2 + g, body.right}};
    } else {
        columns = {{body.left, body.right}};
    }
    const int linesPerPage = body.height() / h;
    dc.selectPen(PenStyle::Solid, 0);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const Column col = columns[c];
        const int divider = col.x1 - numbersWidth;
        // Inset of names and headings from the column's left edge and numbers from its right.
        const int nameLeft = compact ? col.x0 + g : col.x0 + 3;
        const int nameRight = compact ? divider - g : divider - 3;
        const int numberRight = col.x1 - g;
        dc.rectangle({col.x0, body.top, col.x1, body.bottom});
        // Columns are counted across pages: on page 2 of a compact printout, c = 1 gives column 3.
        const int column = (page - 1) * columns_.columnsPerPage + c;
        // Columns past the last one still get their frame and rules but no entries.
        if (column < columns_.columnCount()) {
            int y = body.top;
            auto fits = [&] { return y + h <= body.bottom; };
            for (int i = columns_.columnFirst[column]; i < columns_.columnEnd(column, count); ++i) {
                const PhoneEntry& e = entries_[i];
                // A heading is drawn only when a line fits; it advances two lines, matching
                // linesOf.
                if (heading_[i] && fits()) {
                    dc.setTextAlign(TextAlign::Left);
                    dc.textOut(nameLeft, y, names_[i].left(1));
                    y += 2 * h;
                }
                if (!fits()) {
                    break;  // an entry taller than the column is cut at its bottom
                }
                // The name sits on the entry's first line left of the divider; its numbers are
                // right-aligned on that line and the ones below.
                Rect name{nameLeft, y, nameRight, y + h};
                dc.drawText(names_[i], name, dt::kNoPrefix | dt::kSingleLine);
                dc.setTextAlign(TextAlign::Right);
                int printed = 0;
                const std::pair<const std::string*, const char*> numbers[] = {
                    {&e.homePhone, " (H)"}, {&e.workPhone, " (W)"}, {&e.fax, " (F)"}};
                for (const auto& [number, tag] : numbers) {
                    // Empty numbers are skipped; once a number no longer fits, the remaining ones
                    // do not fit either.
                    if (number->empty() || !fits()) {
                        continue;
                    }
                    dc.textOut(numberRight, y, q(*number) + QLatin1String(tag));
                    y += h;
                    ++printed;
                }
                dc.setTextAlign(TextAlign::Left);
                // An entry without numbers still takes one line, as linesOf counts it.
                if (printed == 0) {
                    y += h;
                }
            }
        }
        // linesPerPage + 1 rules, so the body's top and bottom edges are both drawn.
        for (int i = 0; i <= linesPerPage; ++i) {
            dc.moveTo(col.x0, body.top + i * h);
            dc.lineTo(col.x1, body.top + i * h);
        }
        dc.moveTo(divider, body.top);
        dc.lineTo(divider, body.bottom);
    }
}

}  // namespace ledgerly
