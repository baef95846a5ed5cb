/*
 * Scales font heights and widths between resolutions with rounded 64-bit integer arithmetic.
 */
#include "platform/print/font_scale.h"

#include <cstdint>
#include <cstdlib>

namespace ledgerly {

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    // Rounded half away from zero.
    std::int64_t half = std::llabs(denominator) / 2;
    // Rounds the magnitude and then restores the sign, so 5 × 1 / 2 gives 3 and -5 × 1 / 2 gives
    // -3.
    std::int64_t q = (product >= 0) == (denominator > 0)
                         ? (std::llabs(product) + half) / std::llabs(denominator)
                         : -((std::llabs(product) + half) / std::llabs(denominator));
    if (q > INT32_MAX || q < INT32_MIN) {
        return -1;
    }
    return static_cast<int>(q);
}

FontDesc scaleFont(const FontDesc& font, int fromDpiX, int fromDpiY, int toDpiX, int toDpiY) {
    FontDesc out = font;
    out.height = mulDiv(font.height, toDpiY, fromDpiY);
    // A width of 0 stays 0 for any nonzero dpi.
    out.width = mulDiv(font.width, toDpiX, fromDpiX);
    return out;
}

}  // namespace ledgerly
