#pragma once
// The font a text prints with: the view's printer font, or else its display font converted from
// screen to printer units (the system font, or none, gives the printer's own default font).
#include "platform/font_desc.h"

namespace ledgerly {

FontDesc textPrintingFont(const FontDesc& printerFont, const FontDesc& displayFont, int screenDpiX,
                          int screenDpiY, int printerDpiX, int printerDpiY);

}  // namespace ledgerly
