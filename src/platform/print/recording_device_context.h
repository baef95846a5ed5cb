#pragma once
// A device context that draws nothing and records every call, for checking printout geometry in
// tests. Its fonts follow a fixed model: a font of height h (either sign; 0 means the device
// default of 1/6 inch) has tmHeight h, ascent 4h/5, every character h/2 wide and tmMaxCharWidth h.
#include <vector>

#include "platform/print/device_context.h"

namespace ledgerly {

struct RecordedOp {
    enum class Kind {
        SelectFont,
        TextOut,
        DrawText,      // one call of drawText: text, rect, flags
        DrawTextLine,  // one piece drawText put on the page: text at (x, y)
        SelectPen,
        MoveTo,
        LineTo,
        Rectangle,
        FrameRect,
        FillRect,
    };
    Kind kind = Kind::SelectFont;
    int x = 0;  // TextOut, DrawTextLine, MoveTo, LineTo; pen width for SelectPen
    int y = 0;
    QString text{};
    Rect rect{};         // DrawText, shapes
    unsigned flags = 0;  // DrawText flags; grey level for FillRect; PenStyle for SelectPen
    TextAlign align = TextAlign::Left;
    FontDesc font{};  // font selected at the time of the call
};

class RecordingDeviceContext : public DeviceContext {
public:
    // A page of widthInches × heightInches printable area at dpi dots per inch.
    explicit RecordingDeviceContext(int dpi = 300, double widthInches = 8.0,
                                    double heightInches = 10.5, bool landscape = false,
                                    bool preview = false);

    int logPixelsX() const override { return dpi_; }
    int logPixelsY() const override { return dpi_; }
    int horzRes() const override { return width_; }
    int vertRes() const override { return height_; }
    bool isLandscape() const override { return landscape_; }
    bool isPreview() const override { return preview_; }

    void selectFont(const FontDesc& font) override;
    FontDesc currentFont() const override { return font_; }
    TextMetrics textMetrics() const override;
    int textWidth(const QString& text) const override;
    void textOut(int x, int y, const QString& text) override;
    int drawText(const QString& text, Rect& rect, unsigned flags, int tabWidth = 0) override;

    void selectPen(PenStyle style, int width) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(const Rect& rect) override;
    void frameRect(const Rect& rect) override;
    void fillRect(const Rect& rect, int grey) override;

    const std::vector<RecordedOp>& ops() const { return ops_; }
    std::vector<RecordedOp> opsOf(RecordedOp::Kind kind) const;
    // Texts put on the page (TextOut and the pieces of DrawText), in order.
    QStringList texts() const;
    void clear() { ops_.clear(); }

protected:
    void drawTextLine(int x, int y, const QString& text, const Rect& clip, bool clipped) override;

private:
    int fontHeight() const;
    void record(RecordedOp op);

    int dpi_;
    int width_;
    int height_;
    bool landscape_;
    bool preview_;
    FontDesc font_;
    int penX_ = 0;
    int penY_ = 0;
    std::vector<RecordedOp> ops_;
};

}  // namespace ledgerly
