/*
 * Builds and stores the font a list document keeps. defaultDocumentFont and documentFont both
 * finish with setFixedFontMembers. writeDocumentFont and readDocumentFont move the same five
 * members in the same order, and reading leaves the fixed members untouched.
 */
#include "store/document_font.h"

#include <cstdint>
#include <string>

#include "platform/print/font_scale.h"
#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store/text_encoding.h"

namespace ledgerly {

namespace {
QString cutFaceName(const std::string& face) {
    // Face names are cut to kMaxFaceBytes bytes before they become a QString, both when a font is
    // made and when one is read.
    return QString::fromStdString(cutToBytes(face, FontDesc::kMaxFaceBytes));
}
}  // namespace

FontDesc defaultDocumentFont(int dotsPerInchY) {
    FontDesc font;
    // At 300 dpi mulDiv gives 12 * 300 / 72 = 50, which is stored as -50.
    font.height = static_cast<std::int16_t>(-mulDiv(12, dotsPerInchY, 72));
    font.weight = 0;
    font.faceName = cutFaceName("Arial");
    setFixedFontMembers(font);
    return font;
}

void setFixedFontMembers(FontDesc& font) {
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    font.strikeOut = 0;
    font.charSet = 255;
    font.outPrecision = 0;
    font.clipPrecision = 0;
    font.quality = 0;
    font.pitchAndFamily = 0x31;
}

FontDesc documentFont(const FontDesc& chosen) {
    FontDesc font;
    font.height = static_cast<std::int16_t>(chosen.height);
    font.weight = static_cast<std::int16_t>(chosen.weight);
    // Any nonzero flag becomes 1, so the single byte written later is always 0 or 1.
    font.italic = chosen.italic != 0 ? 1 : 0;
    font.underline = chosen.underline != 0 ? 1 : 0;
    font.faceName = cutFaceName(chosen.faceName.toStdString());
    setFixedFontMembers(font);
    return font;
}

void writeDocumentFont(ArchiveWriter& out, const FontDesc& font) {
    out.writeI16(static_cast<std::int16_t>(font.height));
    out.writeI16(static_cast<std::int16_t>(font.weight));
    out.writeU8(static_cast<std::uint8_t>(font.italic));
    out.writeU8(static_cast<std::uint8_t>(font.underline));
    out.writeText(font.faceName.toStdString());
}

void readDocumentFont(ArchiveReader& in, FontDesc& font) {
    std::int16_t height = 0;
    std::int16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::string face;
    in.readI16(&height);
    in.readI16(&weight);
    in.readU8(&italic);
    in.readU8(&underline);
    // The read order mirrors writeDocumentFont; the fixed members of font keep whatever values
    // they had.
    in.readText(&face);
    font.height = height;
    font.weight = weight;
    font.italic = italic;
    font.underline = underline;
    font.faceName = cutFaceName(face);
}

}  // namespace ledgerly
