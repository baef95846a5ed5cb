#include "text/text_print_font.h"

namespace ledgerly {

LogFont textPrintingFont(const LogFont& printerFont, const LogFont& displayFont, int screenDpiX,
                         int screenDpiY, int printerDpiX, int printerDpiY) {
    if (printerFont.isSet()) {
        return printerFont;
    }
    if (!displayFont.isSet() ||
        displayFont.faceName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        return LogFont{};
    }
    return scaleFont(displayFont, screenDpiX, screenDpiY, printerDpiX, printerDpiY);
}

}  // namespace ledgerly
