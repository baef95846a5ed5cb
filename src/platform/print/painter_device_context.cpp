/*
 * Maps DeviceContext calls onto a QPainter that already works in device units. selectFont turns a
 * FontDesc into a QFont, keeps its QFontMetricsF and caches rounded TextMetrics, so textWidth,
 * textOut and drawTextLine all measure with the font selected last. The constructor selects the
 * default font and a solid pen, so a new context can draw at once.
 */
#include "platform/print/painter_device_context.h"

#include <QPen>
#include <cmath>
#include <cstdlib>

namespace ledgerly {

namespace {

// The device's own font when a printout asks for none: 12-point Courier New.
constexpr const char* kDefaultFace = "Courier New";

}  // namespace

QFont PainterDeviceContext::makeFont(const FontDesc& lf, int dpiY) {
    FontDesc f = lf;
    // A zero height, or a missing or "System" face, stands for the device default. Only the
    // missing parts are filled in, so a "System" face with height -40 keeps -40.
    if (f.height == 0 || f.faceName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
        f.faceName.isEmpty()) {
        if (f.height == 0) {
            // This is 12 points at dpiY: on a 300 dpi printer, -(12 * 300 / 72) = -50, an em of 50
            // dots.
            f.height = -(12 * dpiY / 72);
        }
        if (f.faceName.isEmpty() ||
            f.faceName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
            f.faceName = QString::fromLatin1(kDefaultFace);
        }
    }
    QFont font(f.faceName);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Layout measures character by character, so the drawn line must not be kerned.
    font.setKerning(false);
    // Weight 0 is read as normal (400); any other value is clamped to QFont's range of 1 to 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    int pixels = std::abs(f.height);
    if (f.height > 0) {
        // A positive height is the cell height: find the em size whose ascent + descent is it.
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF pm(probe);
        const double cell = pm.ascent() + pm.descent();
        if (cell > 0) {
            pixels = static_cast<int>(std::lround(f.height * 1000.0 / cell));
        }
    }
    font.setPixelSize(std::max(1, pixels));
    return font;
}

PainterDeviceContext::PainterDeviceContext(QPainter& painter, int dpiX, int dpiY, int width,
                                           int height, bool landscape, bool preview)
    : painter_(painter),
      dpiX_(dpiX),
      dpiY_(dpiY),
      width_(width),
      height_(height),
      landscape_(landscape),
      preview_(preview) {
    selectFont(FontDesc{});
    selectPen(PenStyle::Solid, 0);
    painter_.setBrush(Qt::NoBrush);
}

void PainterDeviceContext::selectFont(const FontDesc& font) {
    logFont_ = font;
    font_ = makeFont(font, dpiY_);
    fm_.emplace(font_);
    painter_.setFont(font_);
    // Each metric is rounded on its own, so tmHeight is the sum of the rounded ascent and descent.
    metrics_.tmAscent = static_cast<int>(std::lround(fm_->ascent()));
    metrics_.tmDescent = static_cast<int>(std::lround(fm_->descent()));
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmExternalLeading = static_cast<int>(std::lround(fm_->leading()));
    metrics_.tmAveCharWidth = static_cast<int>(std::lround(fm_->averageCharWidth()));
    metrics_.tmMaxCharWidth = static_cast<int>(std::lround(fm_->maxWidth()));
}

int PainterDeviceContext::textWidth(const QString& text) const {
    return static_cast<int>(std::lround(fm_->horizontalAdvance(text)));
}

void PainterDeviceContext::textOut(int x, int y, const QString& text) {
    int left = x;
    if (textAlign() == TextAlign::Center) {
        // With Center alignment, x is the text's middle: a 200-unit-wide string at x 1000 starts
        // at 900.
        left = x - textWidth(text) / 2;
    } else if (textAlign() == TextAlign::Right) {
        left = x - textWidth(text);
    }
    // QPainter places text by its baseline; adding the ascent makes y the top of the character
    // cell.
    painter_.drawText(QPointF(left, y + metrics_.tmAscent), text);
}

void PainterDeviceContext::drawTextLine(int x, int y, const QString& text, const Rect& clip,
                                        bool clipped) {
    if (clipped) {
        painter_.save();
        painter_.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    }
    painter_.drawText(QPointF(x, y + metrics_.tmAscent), text);
    if (clipped) {
        painter_.restore();
    }
}

void PainterDeviceContext::selectPen(PenStyle style, int width) {
    if (style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(Qt::black);
    // A width of 0 or less becomes a one-unit pen. Flat caps end each line at its end points.
    pen.setWidth(std::max(1, width));
    pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

void PainterDeviceContext::moveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void PainterDeviceContext::lineTo(int x, int y) {
    painter_.drawLine(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void PainterDeviceContext::rectangle(const Rect& r) {
    // The outline lies inside the rectangle; right and bottom are exclusive.
    painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), Qt::white);
    // The fill covers the full size, which blanks what lay beneath. The outline is given one unit
    // less, because a QRect outline drawn with a one-unit pen reaches one unit past its width and
    // height.
    painter_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void PainterDeviceContext::frameRect(const Rect& r) {
    painter_.save();
    // save and restore put back the selected pen and brush, so a frame leaves later lines
    // unchanged.
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    painter_.restore();
}

void PainterDeviceContext::fillRect(const Rect& r, int grey) {
    const int g = std::clamp(grey, 0, 255);
    painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), QColor(g, g, g));
}

}  // namespace ledgerly
