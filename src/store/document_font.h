#pragma once
// A font as a list document keeps it. Only height, weight, italic, underline and face name are
// stored in the document file; the other members are fixed and set again after every new and
// open.
#include "platform/font_desc.h"

namespace ledgerly {

class ArchiveReader;
class ArchiveWriter;

// 12-point Arial for a printer of dotsPerInchY: height -MulDiv(12, dpi, 72), weight 0.
FontDesc defaultDocumentFont(int dotsPerInchY);

// Width, escapement, orientation, strike-out, character set 255, precisions, quality 0 and
// pitch and family 0x31.
void setFixedFontMembers(FontDesc& font);

// A font the user chose, as the document keeps it: 16-bit height and weight, italic and
// underline 0 or 1, the face name cut to its bytes, the fixed members set.
FontDesc documentFont(const FontDesc& chosen);

// Height (signed 16), weight (16), italic (8), underline (8), face name (string).
void writeDocumentFont(ArchiveWriter& out, const FontDesc& font);
void readDocumentFont(ArchiveReader& in, FontDesc& font);

}  // namespace ledgerly
