#pragma once
// A font description as documents and the settings file keep it. Heights and widths are in the
// units of the device the font is meant for (printer dots for printer fonts, screen pixels for
// display fonts). A negative height is the character (em) height, a positive one the cell height
// (ascent plus descent); 0 means no font is stored.
#include <QString>

namespace ledgerly {

struct LogFont {
    int height = 0;
    int width = 0;
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    int pitchAndFamily = 0;
    QString faceName{};  // at most 31 characters are kept

    bool isSet() const { return height != 0; }
    bool operator==(const LogFont&) const = default;
};

// Scales a font between devices (screen pixels per inch to printer dots per inch and back),
// rounding as the platform's MulDiv does.
int mulDiv(int value, int numerator, int denominator);
LogFont scaleFont(const LogFont& font, int fromDpiX, int fromDpiY, int toDpiX, int toDpiY);

}  // namespace ledgerly
