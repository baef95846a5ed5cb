/*
 * Lays out the header and footer bands of a printed text page. drawTextPageFrame draws them and
 * then returns textPageBody's rectangle, so drawing and pagination share one calculation of the
 * body.
 */
#include "text/text_page_frame.h"

#include "platform/print/text_layout.h"

namespace ledgerly {

// Both bands take the same height, since h + h/4 + h/4 equals h + 2*(h/4). For example, h = 41
// gives 41 + 10 + 10 = 61 units at the top and 61 at the bottom.
Rect textPageBody(const Rect& draw, int h, bool hasHeader, bool hasFooter) {
    Rect body = draw;
    if (hasHeader) {
        body.top += h + h / 4 + h / 4;
    }
    if (hasFooter) {
        body.bottom -= h + 2 * (h / 4);
    }
    return body;
}

Rect drawTextPageFrame(DeviceContext& dc, const Rect& draw, const QString& header,
                       const QString& footer) {
    const int h = dc.textMetrics().tmHeight;
    dc.setTextAlign(TextAlign::Left);
    dc.selectPen(PenStyle::Solid, 0);
    if (!header.isEmpty()) {
        dc.textOut(draw.left, draw.top, elideMiddle(dc, header, draw.right - draw.left));
        // The rule sits h + h/4 below the top edge, which leaves the band's last h/4 as a gap
        // between the rule and the body.
        const int rule = draw.top + h + h / 4;
        dc.moveTo(draw.left, rule);
        dc.lineTo(draw.right, rule);
    }
    if (!footer.isEmpty()) {
        dc.textOut(draw.left, draw.bottom - h, elideMiddle(dc, footer, draw.right - draw.left));
        const int rule = draw.bottom - h - h / 4;
        dc.moveTo(draw.left, rule);
        dc.lineTo(draw.right, rule);
    }
    return textPageBody(draw, h, !header.isEmpty(), !footer.isEmpty());
}

}  // namespace ledgerly
