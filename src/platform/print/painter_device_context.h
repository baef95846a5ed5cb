#pragma once
// The device context over a QPainter: the printer, a PDF file, or a preview page. The painter's
// coordinates must be device units (printer dots) with the origin at the top-left corner of the
// printable area; a preview scales its painter down to the screen before handing it over.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <optional>

#include "platform/print/device_context.h"

namespace ledgerly {

class PainterDeviceContext : public DeviceContext {
public:
    PainterDeviceContext(QPainter& painter, int dpiX, int dpiY, int width, int height,
                         bool landscape, bool preview = false);

    int logPixelsX() const override { return dpiX_; }
    int logPixelsY() const override { return dpiY_; }
    int horzRes() const override { return width_; }
    int vertRes() const override { return height_; }
    bool isLandscape() const override { return landscape_; }
    bool isPreview() const override { return preview_; }

    void selectFont(const FontDesc& font) override;
    FontDesc currentFont() const override { return logFont_; }
    TextMetrics textMetrics() const override { return metrics_; }
    int textWidth(const QString& text) const override;
    void textOut(int x, int y, const QString& text) override;

    void selectPen(PenStyle style, int width) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(const Rect& rect) override;
    void frameRect(const Rect& rect) override;
    void fillRect(const Rect& rect, int grey) override;

    // The Qt font a FontDesc becomes on a device of dpiY dots per inch: the face is found by name
    // through fontconfig (Arial and Courier New resolve to their metric-compatible stand-ins);
    // height 0 or the face "System" gives the device's default font.
    static QFont makeFont(const FontDesc& font, int dpiY);

protected:
    void drawTextLine(int x, int y, const QString& text, const Rect& clip, bool clipped) override;

private:
    QPainter& painter_;
    int dpiX_;
    int dpiY_;
    int width_;
    int height_;
    bool landscape_;
    bool preview_;
    FontDesc logFont_;
    QFont font_;
    std::optional<QFontMetricsF> fm_;
    TextMetrics metrics_;
    QPoint pos_;
};

}  // namespace ledgerly
