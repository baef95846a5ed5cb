/*
 * Gives DeviceContext one drawText built only on its virtual metrics and measuring calls and on
 * drawTextLine, so each implementation shares the same line breaking, alignment and tab expansion.
 * The text is first split into line spans, then either measured for kCalcRect or drawn line by
 * line, each line one tmHeight below the last.
 */
#include "platform/print/device_context.h"

#include <algorithm>

#include "platform/print/text_layout.h"

namespace ledgerly {

int DeviceContext::drawText(const QString& text, Rect& rect, unsigned flags, int tabWidth) {
    const TextMetrics tm = textMetrics();
    const int h = tm.tmHeight;
    int tab = 0;
    if (flags & dt::kExpandTabs) {
        // Without an explicit width a tab stop is eight average characters; the max keeps it
        // positive when the font reports an average width of 0, giving 8 units.
        tab = tabWidth > 0 ? tabWidth : 8 * std::max(1, tm.tmAveCharWidth);
    }
    const TextMeasure measure(*this, tab);

    std::vector<LineSpan> lines;
    if (flags & dt::kSingleLine) {
        lines.push_back({0, static_cast<int>(text.size())});
    } else {
        lines = breakLines(text, measure, rect.width(), (flags & dt::kWordBreak) != 0);
    }
    const int total = static_cast<int>(lines.size()) * h;

    if (flags & dt::kCalcRect) {
        int widest = 0;
        for (const LineSpan& line : lines) {
            widest =
                std::max(widest, measure.width(QStringView(text).mid(line.start, line.length)));
        }
        // With word breaking the given width is kept unless some unbreakable line is wider;
        // without it the width becomes that of the widest line.
        if (!(flags & dt::kWordBreak) || widest > rect.width()) {
            rect.right = rect.left + widest;
        }
        rect.bottom = rect.top + total;
        return total;
    }

    int y = rect.top;
    if (flags & dt::kSingleLine) {
        if (flags & dt::kVCenter) {
            y = rect.top + (rect.height() - h) / 2;
        } else if (flags & dt::kBottom) {
            y = rect.bottom - h;
        }
    }
    const bool clipped = (flags & dt::kNoClip) == 0;
    for (const LineSpan& line : lines) {
        const QStringView view = QStringView(text).mid(line.start, line.length);
        const int w = measure.width(view);
        int x = rect.left;
        if (flags & dt::kCenter) {
            x = rect.left + (rect.width() - w) / 2;
        } else if (flags & dt::kRight) {
            x = rect.right - w;
        }
        // Draw the pieces between tabs at their expanded positions.
        int pieceStart = 0;
        int piecePos = 0;
        int pos = 0;
        const int n = static_cast<int>(view.size());
        // Runs one past the end so the last piece is drawn at i == n. For "ab\tc", "ab" is drawn
        // at offset 0, the tab moves pos to its stop, and "c" is drawn there.
        for (int i = 0; i <= n; ++i) {
            const bool atEnd = i == n;
            if (atEnd || view[i] == QLatin1Char('\t')) {
                if (i > pieceStart) {
                    drawTextLine(x + piecePos, y, view.mid(pieceStart, i - pieceStart).toString(),
                                 rect, clipped);
                }
                if (!atEnd) {
                    pos = measure.advance(pos, view[i]);
                }
                pieceStart = i + 1;
                piecePos = pos;
            } else {
                pos = measure.advance(pos, view[i]);
            }
        }
        y += h;
    }
    return total;
}

}  // namespace ledgerly
