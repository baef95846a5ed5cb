#pragma once
// A font of a list document, shaped like the LOGFONT it was on the original platform. Only
// height, weight, italic, underline and face name are stored in the document file; the other
// members are fixed and set again after every new and open.
#include <cstdint>
#include <string>

#include "store/archive_reader.h"
#include "store/archive_writer.h"

namespace ledgerly {
struct LogFont;
}

namespace ledgerly {

struct FontDesc {
    static constexpr std::size_t kMaxFaceBytes = 31;

    std::int16_t height = 0;  // device units of the default printer; negative: character height
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 255;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0x31;
    std::string faceName;  // at most kMaxFaceBytes bytes, cut at a character boundary

    // 12-point Arial for a printer of dotsPerInchY: height -MulDiv(12, dpi, 72), weight 0.
    static FontDesc defaultFor(int dotsPerInchY);

    void setFaceName(const std::string& face);
    // Width, escapement, orientation, strike-out, character set 255, precisions, quality 0 and
    // pitch and family 0x31.
    void setFixedMembers();

    // Height (signed 16), weight (16), italic (8), underline (8), face name (string).
    void write(ArchiveWriter& out) const;
    void read(ArchiveReader& in);

    // The font as the printing layer takes it, and back (the fixed members are set).
    LogFont toLogFont() const;
    static FontDesc fromLogFont(const LogFont& font);

    bool operator==(const FontDesc&) const = default;
};

}  // namespace ledgerly
