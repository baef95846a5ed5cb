// The label, envelope and rolodex pages of the telephone printout.
#include <algorithm>

#include "phones/phone_printout.h"

namespace ledgerly {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Only a '1' at that position means centred; an options string too short to reach the position
// means not centred. Positions 2, 3 and 4 are used for the label, envelope address and return
// address texts.
bool centred(const std::string& options, std::size_t position) {
    return options.size() > position && options[position] == '1';
}

}  // namespace

void PhonePrintout::drawLabelsPage(DeviceContext& dc, int page) {
    const PhoneDocHeader& s = settings_.header;
    const int height = job_.inches(s.labelHeight);
    const int width = job_.inches(s.labelWidth);
    const int m = listInnerMargin(job_.resolution);
    // Labels always break words and ignore '&' prefixes; only the centring depends on the options.
    const unsigned flags =
        dt::kNoPrefix | dt::kWordBreak | (centred(settings_.options, 2) ? dt::kCenter : 0);
    const bool business = s.labelAddress == PhoneDocHeader::kBusinessAddress;
    // pageEntries gives a half-open range [first, end) of entry indexes for this page.
    const auto [first, end] = pageEntries(page);
    for (int i = first; i < end; ++i) {
        // slotOf takes the entry's place relative to the page's first entry; an entry with no slot
        // corner is not drawn.
        const auto corner = grid_.slot(grid_.slotOf(i, first));
        if (!corner) {
            continue;
        }
        const auto [left, top] = *corner;
        // The label text box is inset by the inner margin on the left and right only; it keeps the
        // full label height.
        Rect box{left + m, top, left + width - m, top + height};
        dc.drawText(phoneLabelText(entries_[i], s.labelFields, business, false), box, flags);
    }
}

// Draws only the page's first entry. The special message sits at the bottom left, the stamp square
// at the top right and the address right of midX. The return address at the top left is drawn in
// its own font, and the printer font is selected again afterwards.
void PhonePrintout::drawEnvelopePage(DeviceContext& dc, int page, const Rect& body) {
    const PhoneDocHeader& s = settings_.header;
    const int res = job_.resolution;
    const int l = body.left;
    const int height = job_.inches(s.envelopeHeight);
    const int width = job_.inches(s.envelopeWidth);
    const int m = listInnerMargin(res);
    // At 300 dots per inch, quarter is 75 and stamp is 225, so the stamp square is three quarters
    // of an inch on a side.
    const int quarter = res / 4;
    const int stamp = 3 * res / 4;
    const int midY = (body.bottom - body.top) / 2;
    const int top = midY - height / 2;
    const int bottom = midY + height / 2;
    const int midX = (width - l) / 2;
    const PhoneEntry& entry = entries_[pageEntries(page).first];

    Rect message{l + quarter, bottom - res / 2, midX - m, bottom};
    dc.drawText(q(s.specialMessage), message, dt::kNoPrefix);

    Rect box{width - quarter - stamp, top + quarter, width - quarter, top + quarter + stamp};
    Rect stampText = box;
    dc.drawText(QStringLiteral("Place\nStamp\nHere"), stampText, dt::kCenter | dt::kNoPrefix);
    dc.frameRect(box);

    Rect address{midX + 2 * m, midY - quarter, width - m, bottom - m};
    const bool business = s.envelopeAddress == PhoneDocHeader::kBusinessAddress;
    dc.drawText(phoneLabelText(entry, s.envelopeFields, business, true), address,
                dt::kNoPrefix | dt::kWordBreak | (centred(settings_.options, 3) ? dt::kCenter : 0));

    dc.selectFont(settings_.returnAddressFont);
    // The line height of the return address font sets the box to six of its lines.
    const int returnHeight = dc.textMetrics().tmHeight;
    Rect from{l + 2 * m, top + quarter, (width - l) / 3, top + quarter + 6 * returnHeight};
    dc.drawText(q(s.returnAddress), from,
                dt::kNoPrefix | dt::kWordBreak | (centred(settings_.options, 4) ? dt::kCenter : 0));
    dc.selectFont(settings_.printerFont);
}

// Each card's top three lines hold the names on the left and the right-aligned numbers on the
// right. A rule is drawn under them, and the addresses and notes below it use a font at 5/8 of the
// printer font.
void PhonePrintout::drawRolodexPage(DeviceContext& dc, int page, int lineHeight) {
    const PhoneDocHeader& s = settings_.header;
    const int height = job_.inches(s.rolodexHeight);
    const int width = job_.inches(s.rolodexWidth);
    const int m = listInnerMargin(job_.resolution);
    const int L = lineHeight;
    FontDesc small = settings_.printerFont;
    // For example, a font height of 40 becomes 40 * 5 / 8 = 25; the integer division truncates.
    small.height = small.height * 5 / 8;
    small.width = small.width * 5 / 8;
    const auto [first, end] = pageEntries(page);
    for (int i = first; i < end; ++i) {
        const PhoneEntry& e = entries_[i];
        const auto corner = grid_.slot(grid_.slotOf(i, first));
        if (!corner) {
            continue;
        }
        const auto [x0, y0] = *corner;
        Rect names{x0 + m, y0, x0 + width / 2, y0 + 3 * L};
        dc.drawText(q(e.firstName) + '\n' + q(e.lastName) + '\n' + q(e.company) + '\n', names,
                    dt::kNoPrefix);
        Rect numbers{x0 + width / 2 + 2, y0, x0 + width - 2 * m - 2, y0 + 3 * L};
        dc.drawText(q(e.homePhone) + QStringLiteral(" (H)\n") + q(e.workPhone) +
                        QStringLiteral(" (W)\n") + q(e.fax) + QStringLiteral(" (F)"),
                    numbers, dt::kNoPrefix | dt::kRight);
        dc.selectFont(small);
        Rect address{x0 + m, y0 + 3 * L + m, x0 + width / 2, y0 + height};
        dc.drawText(q(e.homeAddress) + '\n' + q(e.businessAddress), address,
                    dt::kNoPrefix | dt::kWordBreak);
        Rect notes{x0 + width / 2 + m, y0 + 3 * L + m, x0 + width - 2 * m, y0 + height};
        dc.drawText(q(e.notes), notes, dt::kNoPrefix | dt::kWordBreak);
        dc.selectFont(settings_.printerFont);
        // The rule under the names uses pen width 8, and width 0 is selected again after it so
        // later drawing is unaffected.
        dc.selectPen(PenStyle::Solid, 8);
        dc.moveTo(x0 + m, y0 + 3 * L);
        dc.lineTo(x0 + width - 2 * m, y0 + 3 * L);
        dc.selectPen(PenStyle::Solid, 0);
    }
}

}  // namespace ledgerly
