#pragma once
// The main frame's placement as kept in "WindowPos" of "Settings":
// "flags,show command,minimized x,y,maximized x,y,normal left,top,right,bottom"
// ("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d"). No widgets: parsing, formatting and fitting on a screen.
#include <QRect>
#include <QString>
#include <optional>

namespace ledgerly {

struct WindowPlacement {
    static constexpr unsigned RestoreToMaximized = 2;  // flag
    enum ShowCommand : unsigned { Hide = 0, Normal = 1, Minimized = 2, Maximized = 3 };

    unsigned flags = 0;
    unsigned showCmd = Normal;
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Exactly ten numbers separated by commas (blanks allowed around them), each within 32 bits
    // (the first two unsigned); anything else, 9 or 11 numbers included, is no placement.
    static std::optional<WindowPlacement> parse(const QString& text);
    QString format() const;

    void setNormalRect(const QRect& r);

    // The show command to use at start: the stored one, unless the program was asked for
    // another than normal. A stored "hide" shows normally.
    unsigned showCommandFor(unsigned requested) const;
};

// Fits the normal rectangle on the available screen area: at most the screen's size, at least
// 100 x 80 pixels, moved so that it lies wholly inside. An empty rectangle gives `fallback`.
QRect fitOnScreen(const WindowPlacement& placement, const QRect& screen, const QRect& fallback);

}  // namespace ledgerly
