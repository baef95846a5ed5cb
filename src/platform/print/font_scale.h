#pragma once
// Font sizes moved between devices (screen pixels per inch to printer dots per inch and back).
#include "platform/font_desc.h"

namespace ledgerly {

// value * numerator / denominator rounded half away from zero, as the platform's MulDiv does;
// -1 for a zero denominator or a result outside 32 bits.
int mulDiv(int value, int numerator, int denominator);
FontDesc scaleFont(const FontDesc& font, int fromDpiX, int fromDpiY, int toDpiX, int toDpiY);

}  // namespace ledgerly
