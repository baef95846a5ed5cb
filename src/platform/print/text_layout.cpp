/*
 * Measures and breaks text for drawing. TextMeasure asks the device context for one character's
 * width at a time, caches it, and expands tabs to tab stops. breakLines splits at line ends and,
 * with word breaking, hands each line to wrapLine; both return spans into the original text.
 * elideMiddle binary-searches how many characters fit around "...".
 */
#include "platform/print/text_layout.h"

#include "platform/print/device_context.h"

namespace ledgerly {

TextMeasure::TextMeasure(const DeviceContext& dc, int tabWidth) : dc_(dc), tabWidth_(tabWidth) {}

int TextMeasure::charWidth(QChar c) const {
    // Keyed by UTF-16 unit; each width is measured once, in the font selected at that time.
    auto it = cache_.constFind(c.unicode());
    if (it != cache_.constEnd()) {
        return *it;
    }
    const int w = dc_.textWidth(QString(c));
    cache_.insert(c.unicode(), w);
    return w;
}

int TextMeasure::advance(int x, QChar c) const {
    if (c == QLatin1Char('\t')) {
        if (tabWidth_ <= 0) {
            return x + charWidth(QLatin1Char(' '));
        }
        // Example with tabWidth 100: a tab at x 150 goes to 200, and one at 200 goes to 300, so a
        // tab always moves on.
        return (x / tabWidth_ + 1) * tabWidth_;
    }
    return x + charWidth(c);
}

int TextMeasure::width(QStringView line) const {
    int x = 0;
    for (QChar c : line) {
        x = advance(x, c);
    }
    return x;
}

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

void wrapLine(QStringView text, int start, int end, const TextMeasure& measure, int maxWidth,
              std::vector<LineSpan>& out) {
    int lineStart = start;
    while (true) {
        int x = 0;
        int lastBlankEnd = -1;  // index after a run of blanks that fits
        int i = lineStart;
        for (; i < end; ++i) {
            const QChar c = text[i];
            const int next = measure.advance(x, c);
            if (isBlank(c)) {
                // Blanks may hang over the right edge; the break comes after them.
                int j = i;
                while (j < end && isBlank(text[j])) {
                    ++j;
                }
                lastBlankEnd = j;
                x = next;
                for (int k = i + 1; k < j; ++k) {
                    x = measure.advance(x, text[k]);
                }
                // The loop's ++i then resumes at the first character after the blank run.
                i = j - 1;
                continue;
            }
            // i > lineStart keeps at least one character on every line, so a character wider than
            // maxWidth still sits alone on its line and the outer loop always moves on.
            if (next > maxWidth && i > lineStart) {
                break;
            }
            x = next;
        }
        if (i >= end) {
            out.push_back({lineStart, end - lineStart});
            return;
        }
        // Example, 10 units a character, maxWidth 35, "ab cd": c would reach 40 and the blank run
        // ended at 3, so the spans are (0, 3) "ab " and (3, 2) "cd"; with no blank the break falls
        // at i, mid-word.
        const int breakAt = lastBlankEnd > lineStart ? lastBlankEnd : i;
        out.push_back({lineStart, breakAt - lineStart});
        lineStart = breakAt;
    }
}

}  // namespace

std::vector<LineSpan> breakLines(QStringView text, const TextMeasure& measure, int maxWidth,
                                 bool wordBreak) {
    std::vector<LineSpan> lines;
    const int n = static_cast<int>(text.size());
    int start = 0;
    while (true) {
        int nl = static_cast<int>(text.indexOf(QLatin1Char('\n'), start));
        const bool last = nl < 0;
        int end = last ? n : nl;
        // A "\r" at the very end of the text, with no "\n" after it, stays in the span.
        if (end > start && text[end - 1] == QLatin1Char('\r') && !last) {
            --end;
        }
        // Lines of zero or one character are never wrapped; an empty text, or one ending in "\n",
        // yields a final empty span.
        if (!wordBreak || end - start <= 1) {
            lines.push_back({start, end - start});
        } else {
            wrapLine(text, start, end, measure, maxWidth, lines);
        }
        if (last) {
            break;
        }
        start = nl + 1;
    }
    return lines;
}

namespace {

// The first head and last tail characters around "...", never splitting a surrogate pair.
QString joinAround(const QString& text, qsizetype head, qsizetype tail) {
    if (head > 0 && text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    qsizetype from = text.size() - tail;
    if (tail > 0 && text.at(from).isLowSurrogate()) {
        ++from;
    }
    return text.left(head) + QStringLiteral("...") + text.mid(from);
}

}  // namespace

QString elideMiddle(const DeviceContext& dc, const QString& text, int maxWidth) {
    if (dc.textWidth(text) <= maxWidth) {
        return text;
    }
    // The most characters kept (split between both ends, the beginning taking the odd one) whose
    // elided form fits; the width grows with the characters kept.
    qsizetype lo = 0;
    // Keeping every character would be the whole text, already known not to fit, so the search
    // stops one short.
    qsizetype hi = text.size() - 1;
    if (dc.textWidth(joinAround(text, 0, 0)) > maxWidth) {
        return QString();
    }
    while (lo < hi) {
        // Rounds up so lo = kept always makes progress; the odd kept character goes to the head,
        // so kept 5 is 3 at the head and 2 at the tail.
        const qsizetype kept = (lo + hi + 1) / 2;
        if (dc.textWidth(joinAround(text, kept - kept / 2, kept / 2)) <= maxWidth) {
            lo = kept;
        } else {
            hi = kept - 1;
        }
    }
    // Example with 25 units a character, 10 characters and maxWidth 200: "..." plus k characters
    // fits while k is at most 5, giving 3 head and 2 tail characters.
    return joinAround(text, lo - lo / 2, lo / 2);
}

}  // namespace ledgerly
