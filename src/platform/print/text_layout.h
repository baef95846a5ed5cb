#pragma once
// Line breaking and tab expansion shared by DrawText and the text printout. Widths are device
// units of the font selected in the device context when the measure was made.
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace ledgerly {

class DeviceContext;

// A line of a text: its start and length in characters, without the line end.
struct LineSpan {
    int start = 0;
    int length = 0;
    bool operator==(const LineSpan&) const = default;
};

// Widths of characters in the current font, cached per character; tabs advance to the next
// multiple of tabWidth from the line's start (a tabWidth of 0 makes a tab as wide as a blank).
class TextMeasure {
public:
    TextMeasure(const DeviceContext& dc, int tabWidth);

    int tabWidth() const { return tabWidth_; }
    // Position after the character c drawn at x.
    int advance(int x, QChar c) const;
    // Width of one line with its tabs expanded.
    int width(QStringView line) const;

private:
    int charWidth(QChar c) const;

    const DeviceContext& dc_;
    int tabWidth_;
    mutable QHash<char16_t, int> cache_;
};

// Cuts a text into lines at its line ends ("\n", a "\r" before it belongs to the line end).
// With wordBreak, a line wider than maxWidth breaks after the last blank that fits (the blanks
// stay on the line they end); a word wider than the whole width breaks at the last character that
// fits, and every line holds at least one character.
std::vector<LineSpan> breakLines(QStringView text, const TextMeasure& measure, int maxWidth,
                                 bool wordBreak);

// text as it fits in maxWidth device units of the selected font: whole when it fits, else its
// beginning and end with "..." between them in place of the middle (a path keeps its drive or
// first folders and its file name). Empty when not even "..." fits.
QString elideMiddle(const DeviceContext& dc, const QString& text, int maxWidth);

}  // namespace ledgerly
