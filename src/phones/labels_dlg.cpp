/*
 * Builds the Labels print-settings dialog from the document header and the options string, and
 * writes the edited values back. The constructor adds the number fields, radio pairs, field checks
 * and sheet controls, each seeded from a header field, and then finishes the layout. collect reads
 * the controls back into header_ and keeps the alignment in option position 2. It returns false at
 * the first unreadable number, and otherwise returns whatever passes makes of checkLabelSettings.
 */
#include "phones/labels_dlg.h"

#include "phones/phone_ids.h"
#include "phones/phone_print_checks.h"

namespace ledgerly {

namespace ids = phone_ids;

CLabelsDlg::CLabelsDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent)
    : CPrintSettingsDlg(111, QStringLiteral("Labels"), header, options, parent) {
    numberField(ids::PrintHeight, QStringLiteral("Height:"), number(header.labelHeight));
    numberField(ids::PrintWidth, QStringLiteral("Width:"), number(header.labelWidth));
    // Labels per row is a whole number, so it is shown with QString::number rather than the
    // number() used for the measurements.
    numberField(ids::PerRow, QStringLiteral("Labels Per Row:"),
                QString::number(header.labelsPerRow));
    numberField(ids::TopMargin, QStringLiteral("Top:"), number(header.labelTopMargin));
    numberField(ids::LeftMargin, QStringLiteral("Left:"), number(header.labelLeftMargin));
    numberField(ids::Gap, QStringLiteral("In Between Labels:"), number(header.labelGap));
    radioPair(QStringLiteral("Print:"), ids::SelectedItem, QStringLiteral("Selected Item"),
              ids::EntireList, QStringLiteral("Entire List"), header.labelRange);
    radioPair(QStringLiteral("Address:"), ids::HomeAddressRadio, QStringLiteral("Home Address"),
              ids::BusinessAddressRadio, QStringLiteral("Business Address"), header.labelAddress);
    fieldChecks(header.labelFields);
    // Option character 2 selects the alignment: '0' checks Left, and any other character checks
    // Center.
    radioPair(QStringLiteral("Select Alignment:"), ids::AlignLeft, QStringLiteral("Left"),
              ids::AlignCenter, QStringLiteral("Center"),
              optionAt(options, 2) == '0' ? ids::AlignLeft : ids::AlignCenter);
    sheetControls();
    finishLayout();
}

bool CLabelsDlg::collect() {
    PhoneDocHeader& h = header_;
    // The fields are read in order and the || stops at the first failure, so no later field is
    // read. Labels per row is read as an integer with the bounds 1 and 100.
    if (!readFloat(ids::PrintHeight, h.labelHeight) || !readFloat(ids::PrintWidth, h.labelWidth) ||
        !readInteger(ids::PerRow, h.labelsPerRow, 1, 100) ||
        !readFloat(ids::TopMargin, h.labelTopMargin) ||
        !readFloat(ids::LeftMargin, h.labelLeftMargin) || !readFloat(ids::Gap, h.labelGap)) {
        return false;
    }
    // The header keeps the control id of the checked radio, not an index; Entire List is stored
    // whenever Selected Item is not checked.
    h.labelRange = static_cast<std::int16_t>(isChecked(ids::SelectedItem) ? ids::SelectedItem
                                                                          : ids::EntireList);
    // Home Address is stored whenever Business Address is not checked.
    h.labelAddress = static_cast<std::int16_t>(
        isChecked(ids::BusinessAddressRadio) ? ids::BusinessAddressRadio : ids::HomeAddressRadio);
    h.labelFields = checkedFields();
    // The alignment goes back to option position 2, the same position the constructor read it
    // from.
    setOption(2, alignment(ids::AlignCenter));
    return passes(checkLabelSettings(h));
}

}  // namespace ledgerly
