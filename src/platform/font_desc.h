#pragma once
// A font description as documents, the settings file and the printing layer keep it, shaped like
// the LOGFONT of the original platform. Heights and widths are in the units of the device the font
// is meant for (printer dots for printer fonts, screen pixels for display fonts). A negative
// height is the character (em) height, a positive one the cell height (ascent plus descent); 0
// means no font is stored.
//
// Each store keeps only part of it: a document its height, weight, italic, underline and face
// name (store/document_font.h), the settings file those and the pitch and family
// (settings::readTextFont). Italic and underline keep the number that was stored; any value but 0
// is on.
#include <QString>
#include <cstddef>

namespace ledgerly {

struct FontDesc {
    static constexpr std::size_t kMaxFaceBytes = 31;  // of UTF-8

    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;  // 400 normal, 700 bold; 0 the device's default
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    QString faceName{};

    bool isSet() const { return height != 0; }
    bool operator==(const FontDesc&) const = default;
};

}  // namespace ledgerly
