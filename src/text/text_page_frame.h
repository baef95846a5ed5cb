#pragma once
// The page frame of a printed text: the expanded header at the top with a rule under it, the
// expanded footer at the bottom with a rule over it, and the body between. h is the tmHeight of
// the printing font, which must be selected; every division by 4 is an integer division.
#include <QString>

#include "platform/print/device_context.h"

namespace ledgerly {

// The body rectangle left by a header and footer (either may be empty and then leaves its space
// to the body) within the drawing rectangle.
Rect textPageBody(const Rect& draw, int h, bool hasHeader, bool hasFooter);

// Draws the header, the footer and their rules for one page and returns the body rectangle.
Rect drawTextPageFrame(DeviceContext& dc, const Rect& draw, const QString& header,
                       const QString& footer);

}  // namespace ledgerly
