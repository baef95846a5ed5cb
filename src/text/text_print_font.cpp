/*
 * Chooses the font for printing text. A set printer font wins. An unset display font, or one with
 * the face "System" in any case, gives an empty FontDesc. Otherwise the display font is scaled
 * from screen to printer resolution.
 */
#include "text/text_print_font.h"

#include "platform/print/font_scale.h"

namespace ledgerly {

FontDesc textPrintingFont(const FontDesc& printerFont, const FontDesc& displayFont, int screenDpiX,
                          int screenDpiY, int printerDpiX, int printerDpiY) {
    if (printerFont.isSet()) {
        return printerFont;
    }
    if (!displayFont.isSet() ||
        displayFont.faceName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        return FontDesc{};
    }
    return scaleFont(displayFont, screenDpiX, screenDpiY, printerDpiX, printerDpiY);
}

}  // namespace ledgerly
