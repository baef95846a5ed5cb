/*
 * Builds dialog 1015 from the header copy: the card's size, count per row, margins, gap, range and
 * sheet controls. collect reads the fields back into header_. It returns false when a number
 * cannot be read or the Rolodex checks fail.
 */
#include "phones/rolodex_dlg.h"

#include "phones/phone_ids.h"
#include "phones/phone_print_checks.h"

namespace ledgerly {

namespace ids = phone_ids;

CRolodexDlg::CRolodexDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent)
    : CPrintSettingsDlg(1015, QStringLiteral("Rolodex"), header, options, parent) {
    numberField(ids::PrintHeight, QStringLiteral("Height:"), number(header.rolodexHeight));
    numberField(ids::PrintWidth, QStringLiteral("Width:"), number(header.rolodexWidth));
    // Cards per row is an integer and is shown as a plain number; the other fields go through
    // number.
    numberField(ids::PerRow, QStringLiteral("Rolodexes Per Row:"),
                QString::number(header.rolodexPerRow));
    numberField(ids::TopMargin, QStringLiteral("Top:"), number(header.rolodexTopMargin));
    numberField(ids::LeftMargin, QStringLiteral("Left:"), number(header.rolodexLeftMargin));
    numberField(ids::Gap, QStringLiteral("In Between Rolodexes:"), number(header.rolodexGap));
    radioPair(QStringLiteral("Print:"), ids::SelectedItem, QStringLiteral("Selected Item"),
              ids::EntireList, QStringLiteral("Entire List"), header.rolodexRange);
    sheetControls();
    finishLayout();
}

bool CRolodexDlg::collect() {
    PhoneDocHeader& h = header_;
    // Reading stops at the first field that fails, and the fields read before it stay written in
    // header_.
    if (!readFloat(ids::PrintHeight, h.rolodexHeight) ||
        !readFloat(ids::PrintWidth, h.rolodexWidth) || !readInteger(ids::PerRow, h.rolodexPerRow) ||
        !readFloat(ids::TopMargin, h.rolodexTopMargin) ||
        !readFloat(ids::LeftMargin, h.rolodexLeftMargin) || !readFloat(ids::Gap, h.rolodexGap)) {
        return false;
    }
    // The range is stored as the id of the chosen radio button.
    h.rolodexRange = static_cast<std::int16_t>(isChecked(ids::SelectedItem) ? ids::SelectedItem
                                                                            : ids::EntireList);
    // The result is the verdict of passes on checkRolodexSettings for the new values.
    return passes(checkRolodexSettings(h));
}

}  // namespace ledgerly
