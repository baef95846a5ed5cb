#include "store/font_desc.h"

#include "store/text_encoding.h"

namespace ledgerly {

int mulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    long long p = static_cast<long long>(a) * b;
    bool negative = (p < 0) != (c < 0);
    long long ap = p < 0 ? -p : p;
    long long ac = c < 0 ? -static_cast<long long>(c) : c;
    long long q = (ap + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

FontDesc FontDesc::defaultFor(int dotsPerInchY) {
    FontDesc font;
    font.height = static_cast<std::int16_t>(-mulDiv(12, dotsPerInchY, 72));
    font.setFaceName("Arial");
    font.setFixedMembers();
    return font;
}

void FontDesc::setFaceName(const std::string& face) {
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
    out.writeString(faceName);
}

void FontDesc::read(ArchiveReader& in) {
    in.readI16(&height);
    in.readI16(&weight);
    in.readU8(&italic);
    in.readU8(&underline);
    std::string face;
    in.readString(&face);
    setFaceName(textFromFileBytes(face));
}

}  // namespace ledgerly
