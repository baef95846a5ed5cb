#pragma once
// What printouts draw with: a device context in device units (printer dots for a printer, so a
// 300-dpi printer gives 300 units per inch). The origin is the top-left corner of the printable
// area; y grows downwards. Implementations: PainterDeviceContext (printer, PDF, preview) and
// RecordingDeviceContext (tests).
#include <QString>

#include "platform/font_desc.h"

namespace ledgerly {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct TextMetrics {
    int tmHeight = 0;  // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// Horizontal reference point of TextOut; the y given is always the top of the text cell.
enum class TextAlign { Left, Center, Right };

enum class PenStyle { Solid, Dot, Null };

// DrawText flags, bit for bit as printouts pass them.
namespace dt {
constexpr unsigned kLeft = 0x0000;
constexpr unsigned kCenter = 0x0001;
constexpr unsigned kRight = 0x0002;
constexpr unsigned kVCenter = 0x0004;
constexpr unsigned kBottom = 0x0008;
constexpr unsigned kWordBreak = 0x0010;
constexpr unsigned kSingleLine = 0x0020;
constexpr unsigned kExpandTabs = 0x0040;
constexpr unsigned kNoClip = 0x0100;
constexpr unsigned kCalcRect = 0x0400;
constexpr unsigned kNoPrefix = 0x0800;
}  // namespace dt

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Device capabilities.
    virtual int logPixelsX() const = 0;
    virtual int logPixelsY() const = 0;
    virtual int horzRes() const = 0;  // printable width in device units
    virtual int vertRes() const = 0;  // printable height in device units
    virtual bool isLandscape() const = 0;
    virtual bool isPreview() const { return false; }

    // Fonts and text. A font with height 0 selects the device's default font.
    virtual void selectFont(const FontDesc& font) = 0;
    virtual FontDesc currentFont() const = 0;
    virtual TextMetrics textMetrics() const = 0;
    // Advance width of a text without tabs, in device units.
    virtual int textWidth(const QString& text) const = 0;

    void setTextAlign(TextAlign align) { align_ = align; }
    TextAlign textAlign() const { return align_; }
    // Draws one line with its top at y; x is its left edge, centre or right edge by the alignment.
    virtual void textOut(int x, int y, const QString& text) = 0;

    // Draws text formatted in a rectangle by the dt flags; returns the height of the text drawn.
    // tabWidth (device units) is the tab stop distance for dt::kExpandTabs, 0 for 8 average
    // characters. "&" is never a prefix: text is drawn as given.
    virtual int drawText(const QString& text, Rect& rect, unsigned flags, int tabWidth = 0);

    // Lines and shapes. The pen draws lines and outlines; the brush fills.
    virtual void selectPen(PenStyle style, int width) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // Outline with the pen, inside filled white (the default brush).
    virtual void rectangle(const Rect& rect) = 0;
    // A one-unit black frame, whatever the pen.
    virtual void frameRect(const Rect& rect) = 0;
    // Filled with a grey level 0 (black) to 255 (white), no outline.
    virtual void fillRect(const Rect& rect, int grey) = 0;

protected:
    // Draws one line of text at the top-left point (x, y), with no alignment applied; used by
    // drawText.
    virtual void drawTextLine(int x, int y, const QString& text, const Rect& clip,
                              bool clipped) = 0;

private:
    TextAlign align_ = TextAlign::Left;
};

}  // namespace ledgerly
