/*
 * A dialog for diskette label settings. The constructor fills its number groups, output check
 * boxes and radio pairs from a copy of a GlossaryDocHeader and from the options string. collect()
 * later writes the controls back into that copy and one option character, then validates the
 * result with checkDisketteLabels.
 */
#include "glossary/diskette_labels_dlg.h"

namespace ledgerly {

// Returns an empty string when the settings are acceptable, otherwise the first failing rule's
// message, checked in this order: fields, width, height, labels per row. A labelFields of "0000"
// means none of the four output boxes is checked.
QString checkDisketteLabels(const GlossaryDocHeader& s) {
    if (s.labelFields == "0000") {
        return QStringLiteral("Select at least one field.");
    }
    // The negated form also rejects a value for which every comparison is false, as well as zero
    // and negatives.
    if (!(s.labelWidth > 0)) {
        return QStringLiteral("Invalid width value.");
    }
    if (!(s.labelHeight > 0)) {
        return QStringLiteral("Invalid height value.");
    }
    if (s.labelsPerRow <= 0) {
        return QStringLiteral("Invalid number of label per rows value.");
    }
    return {};
}

CDisketteLabelsDlg::CDisketteLabelsDlg(const GlossaryDocHeader& header, const std::string& options,
                                       QWidget* parent)
    : PrintSettingsForm(kDialogId, QStringLiteral("Diskette Labels"), options, parent),
      header_(header) {
    // Controls in the dialog's tab order: the two groups of sizes, then the output boxes with
    // Date before Subject, although the field string keeps Subject before Date.
    numberGroup(
        QStringLiteral("Define Labels (in inches):"),
        {{Height, QStringLiteral("Height:"), number(header.labelHeight)},
         {Width, QStringLiteral("Width:"), number(header.labelWidth)},
         {PerRow, QStringLiteral("Labels Per Row:"), QString::number(header.labelsPerRow)}});
    numberGroup(QStringLiteral("Define Margins (in inches):"),
                {{Top, QStringLiteral("Top:"), number(header.labelTopMargin)},
                 {Left, QStringLiteral("Left:"), number(header.labelLeftMargin)},
                 {Gap, QStringLiteral("In Between Labels:"), number(header.labelGap)}});
    // The third number of each entry is that box's position in labelFields, so the layout order
    // (Date before Subject) and the string order (Subject at 1, Date at 2) are independent.
    outputChecks({{Title, "Title", 0},
                  {Date, "Date", 2},
                  {Subject, "Subject", 1},
                  {Glossary, "Glossary", 3}},
                 header.labelFields);
    // Any stored labelOutput other than SelectedItem opens the dialog on Entire List.
    radioPair(QStringLiteral("Print:"), SelectedItem, QStringLiteral("Selected Item"), EntireList,
              QStringLiteral("Entire List"),
              header.labelOutput == SelectedItem ? SelectedItem : EntireList);
    // Option character 2 of the options string holds the alignment: '0' selects Left, any other
    // character Center.
    radioPair(QStringLiteral("Select Alignment:"), AlignCenter, QStringLiteral("Center"), AlignLeft,
              QStringLiteral("Left"), optionAt(options, 2) == '0' ? AlignLeft : AlignCenter);
    sheetControls();
    finishLayout();
}

bool CDisketteLabelsDlg::collect() {
    GlossaryDocHeader& h = header_;
    // The output choice, alignment and field string are stored before the numbers are read, so
    // they are already in header_ when a read fails and false is returned.
    h.labelOutput = static_cast<std::int16_t>(isChecked(SelectedItem) ? SelectedItem : EntireList);
    setOption(2, alignment(AlignCenter));
    h.labelFields = checkedFields();
    if (!readFloat(Height, h.labelHeight) || !readFloat(Width, h.labelWidth) ||
        !readInteger(PerRow, h.labelsPerRow) || !readFloat(Top, h.labelTopMargin) ||
        !readFloat(Left, h.labelLeftMargin) || !readFloat(Gap, h.labelGap)) {
        return false;
    }
    // Even when every number reads, the values must still pass the range rules before collect
    // reports success.
    return passes(checkDisketteLabels(h));
}

}  // namespace ledgerly
