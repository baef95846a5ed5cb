/*
 * Implements the recording device context: each drawing call appends a RecordedOp stamped with the
 * font and alignment in force, and measuring calls answer from the fixed font model rather than a
 * real device. Tests draw a printout into it and inspect ops(), opsOf() or texts(). The pen
 * position is tracked so each LineTo op carries its whole segment.
 */
#include "platform/print/recording_device_context.h"

#include <QStringList>
#include <cstdlib>

namespace ledgerly {

// Sizes truncate to whole dots: the default 8 × 10.5 inches at 300 dpi gives 2400 × 3150.
RecordingDeviceContext::RecordingDeviceContext(int dpi, double widthInches, double heightInches,
                                               bool landscape, bool preview)
    : dpi_(dpi),
      width_(static_cast<int>(widthInches * dpi)),
      height_(static_cast<int>(heightInches * dpi)),
      landscape_(landscape),
      preview_(preview) {}

int RecordingDeviceContext::fontHeight() const {
    const int h = std::abs(font_.height);
    // Example: height -60 gives 60; height 0 at 300 dpi gives 50.
    return h == 0 ? dpi_ / 6 : h;
}

void RecordingDeviceContext::record(RecordedOp op) {
    // Stamped here so each op shows the state at its own call, whatever is selected later.
    op.font = font_;
    op.align = textAlign();
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::selectFont(const FontDesc& font) {
    // Set before recording so the SelectFont op carries the new font.
    font_ = font;
    record({.kind = RecordedOp::Kind::SelectFont});
}

TextMetrics RecordingDeviceContext::textMetrics() const {
    const int h = fontHeight();
    TextMetrics tm;
    tm.tmHeight = h;
    // Example: h 50 gives ascent 40, descent 10, average width 25 and maximum width 50.
    tm.tmAscent = h * 4 / 5;
    tm.tmDescent = h - tm.tmAscent;
    tm.tmAveCharWidth = h / 2;
    tm.tmMaxCharWidth = h;
    return tm;
}

int RecordingDeviceContext::textWidth(const QString& text) const {
    // Counts UTF-16 units, each h/2 wide with integer division: "abc" at h 50 is 75, and at h 45
    // it is 66.
    return static_cast<int>(text.size()) * (fontHeight() / 2);
}

void RecordingDeviceContext::textOut(int x, int y, const QString& text) {
    record({.kind = RecordedOp::Kind::TextOut, .x = x, .y = y, .text = text});
}

int RecordingDeviceContext::drawText(const QString& text, Rect& rect, unsigned flags,
                                     int tabWidth) {
    // Measuring calls leave no DrawText op; the base class lays the text out either way.
    if (!(flags & dt::kCalcRect)) {
        record({.kind = RecordedOp::Kind::DrawText, .text = text, .rect = rect, .flags = flags});
    }
    return DeviceContext::drawText(text, rect, flags, tabWidth);
}

void RecordingDeviceContext::drawTextLine(int x, int y, const QString& text, const Rect& clip,
                                          bool clipped) {
    RecordedOp op{.kind = RecordedOp::Kind::DrawTextLine, .x = x, .y = y, .text = text};
    op.rect = clip;
    // clipped is kept in flags as 1 or 0.
    op.flags = clipped ? 1 : 0;
    record(std::move(op));
}

void RecordingDeviceContext::selectPen(PenStyle style, int width) {
    record(
        {.kind = RecordedOp::Kind::SelectPen, .x = width, .flags = static_cast<unsigned>(style)});
}

void RecordingDeviceContext::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
    record({.kind = RecordedOp::Kind::MoveTo, .x = x, .y = y});
}

void RecordingDeviceContext::lineTo(int x, int y) {
    RecordedOp op{.kind = RecordedOp::Kind::LineTo, .x = x, .y = y};
    // rect holds the segment from the previous pen position to (x, y); the pen then moves to the
    // end point.
    op.rect = {penX_, penY_, x, y};
    penX_ = x;
    penY_ = y;
    record(std::move(op));
}

void RecordingDeviceContext::rectangle(const Rect& rect) {
    record({.kind = RecordedOp::Kind::Rectangle, .rect = rect});
}

void RecordingDeviceContext::frameRect(const Rect& rect) {
    record({.kind = RecordedOp::Kind::FrameRect, .rect = rect});
}

void RecordingDeviceContext::fillRect(const Rect& rect, int grey) {
    record(
        {.kind = RecordedOp::Kind::FillRect, .rect = rect, .flags = static_cast<unsigned>(grey)});
}

// Copies the matching ops in recorded order.
std::vector<RecordedOp> RecordingDeviceContext::opsOf(RecordedOp::Kind kind) const {
    std::vector<RecordedOp> out;
    for (const RecordedOp& op : ops_) {
        if (op.kind == kind) {
            out.push_back(op);
        }
    }
    return out;
}

QStringList RecordingDeviceContext::texts() const {
    QStringList out;
    for (const RecordedOp& op : ops_) {
        // DrawText ops are left out, so a drawText's text appears once, through its DrawTextLine
        // pieces.
        if (op.kind == RecordedOp::Kind::TextOut || op.kind == RecordedOp::Kind::DrawTextLine) {
            out << op.text;
        }
    }
    return out;
}

}  // namespace ledgerly
