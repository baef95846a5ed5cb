/*
 * Builds, stores and converts the document's font. defaultFor and fromLogFont fill the stored
 * members and then call setFixedMembers. read restores only the stored members and leaves the
 * fixed ones as they were. write and read must keep the same order: height, weight, italic,
 * underline, face name. Every face name goes through setFaceName, so a face from any source is
 * capped at kMaxFaceBytes.
 */
#include "store/font_desc.h"

#include <QString>

#include "platform/print/log_font.h"
#include "store/text_encoding.h"

namespace ledgerly {

FontDesc FontDesc::defaultFor(int dotsPerInchY) {
    FontDesc font;
    // A negative height asks for the character height. At 600 dpi, mulDiv(12, 600, 72) is 100, so
    // height is -100; at 96 dpi it is -16.
    font.height = static_cast<std::int16_t>(-mulDiv(12, dotsPerInchY, 72));
    font.setFaceName("Arial");
    font.setFixedMembers();
    return font;
}

void FontDesc::setFaceName(const std::string& face) {
    // Cuts a longer face so it fits the 31 bytes the field holds.
    faceName = cutToBytes(face, kMaxFaceBytes);
}

void FontDesc::setFixedMembers() {
    width = 0;
    escapement = 0;
    orientation = 0;
    strikeOut = 0;
    charSet = 255;
    outPrecision = 0;
    clipPrecision = 0;
    quality = 0;
    pitchAndFamily = 0x31;
}

void FontDesc::write(ArchiveWriter& out) const {
    out.writeI16(height);
    out.writeI16(weight);
    out.writeU8(italic);
    out.writeU8(underline);
    out.writeText(faceName);
}

void FontDesc::read(ArchiveReader& in) {
    in.readI16(&height);
    in.readI16(&weight);
    in.readU8(&italic);
    in.readU8(&underline);
    std::string face;
    in.readText(&face);
    // Routing the face read from a file through setFaceName caps a face that is too long.
    setFaceName(face);
}

LogFont FontDesc::toLogFont() const {
    LogFont font;
    font.height = height;
    font.width = width;
    font.weight = weight;
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.pitchAndFamily = pitchAndFamily;
    font.faceName = QString::fromStdString(faceName);
    return font;
}

FontDesc FontDesc::fromLogFont(const LogFont& font) {
    FontDesc desc;
    desc.height = static_cast<std::int16_t>(font.height);
    desc.weight = static_cast<std::int16_t>(font.weight);
    desc.italic = font.italic ? 1 : 0;
    desc.underline = font.underline ? 1 : 0;
    desc.setFaceName(font.faceName.toStdString());
    // The LogFont's width is not kept: setFixedMembers resets it to 0 along with the other fixed
    // members.
    desc.setFixedMembers();
    return desc;
}

}  // namespace ledgerly
