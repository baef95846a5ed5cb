/*
 * Adds the envelope-only controls to the shared print settings dialog. The constructor appends
 * them to body_ through the base helpers, then finishLayout. collect reads them back into header_
 * and into option characters 3 and 4, then passes the header to checkEnvelopeSettings. The return
 * address font lives in returnFont_ until collect, so choosing a font and then cancelling leaves
 * the header unchanged.
 */
#include "phones/envelopes_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "phones/phone_ids.h"
#include "phones/phone_print_checks.h"
#include "platform/print/font_chooser.h"

namespace ledgerly {

namespace ids = phone_ids;

// Kept in this order for the class's public array; the combo box shows a sorted copy. Its item
// order therefore differs from this array's.
const char* const CEnvelopesDlg::kMessages[10] = {
    "FIRST CLASS",        "SECOND CLASS",
    "FLOPPY DISK ",       "HAPPY BIRTHDAY !!",
    "CONGRATULATIONS !!", "MERRY CHRISTMAS !!",
    "HAPPY HOLIDAYS !!",  "HAVE A NICE DAY",
    "PLEASE, RUSH !",     "PICTURES, HANDLE WITH CARE"};

CEnvelopesDlg::CEnvelopesDlg(const PhoneDocHeader& header, const std::string& options,
                             QWidget* parent)
    : CPrintSettingsDlg(1014, QStringLiteral("Envelopes"), header, options, parent),
      returnFont_(header.returnAddressFont) {
    numberField(ids::PrintHeight, QStringLiteral("Height:"), number(header.envelopeHeight));
    numberField(ids::PrintWidth, QStringLiteral("Width:"), number(header.envelopeWidth));

    auto* messageLabel = new QLabel(QStringLiteral("Special Message:"), body_);
    message_ = new QComboBox(body_);
    message_->setObjectName(QString::number(ids::SpecialMessage));
    // Editable with NoInsert, so typed text is returned by currentText but never joins the list.
    // setEditText below also shows a stored message that is not one of these.
    message_->setEditable(true);
    message_->setInsertPolicy(QComboBox::NoInsert);
    QStringList messages;
    for (const char* text : kMessages) {
        messages << QString::fromLatin1(text);
    }
    messages.sort();
    message_->addItems(messages);
    message_->setEditText(QString::fromStdString(header.specialMessage));
    message_->setAccessibleName(messageLabel->text());
    messageLabel->setBuddy(message_);
    body_->layout()->addWidget(messageLabel);
    body_->layout()->addWidget(message_);

    auto* returnLabel = new QLabel(QStringLiteral("Return Address:"), body_);
    returnAddress_ = new QPlainTextEdit(body_);
    returnAddress_->setObjectName(QString::number(ids::ReturnAddress));
    returnAddress_->setAccessibleName(returnLabel->text());
    // The header keeps CRLF line ends and the editor uses LF, so "A\r\nB" is shown as two lines
    // and collect converts back.
    returnAddress_->setPlainText(
        QString::fromStdString(header.returnAddress).replace(QStringLiteral("\r\n"), "\n"));
    // Tab leaves the field instead of typing a tab character into the address.
    returnAddress_->setTabChangesFocus(true);
    returnLabel->setBuddy(returnAddress_);
    body_->layout()->addWidget(returnLabel);
    body_->layout()->addWidget(returnAddress_);
    auto* font = new QPushButton(QStringLiteral("Set Return Address Font"), body_);
    font->setObjectName(QString::number(ids::ReturnAddressFont));
    body_->layout()->addWidget(font);
    connect(font, &QPushButton::clicked, this, &CEnvelopesDlg::onReturnAddressFont);

    fieldChecks(header.envelopeFields);
    radioPair(QStringLiteral("Address:"), ids::HomeAddressRadio, QStringLiteral("Home Address"),
              ids::BusinessAddressRadio, QStringLiteral("Business Address"),
              header.envelopeAddress);
    radioPair(QStringLiteral("Print:"), ids::SelectedItem, QStringLiteral("Selected Item"),
              ids::EntireList, QStringLiteral("Entire List"), header.envelopeRange);
    // Character 3 of the options decides the alignment. '0' means left, and any other character,
    // including one absent from a short string, shows center.
    radioPair(QStringLiteral("Address Alignment:"), ids::AlignLeft, QStringLiteral("Left"),
              ids::AlignCenter, QStringLiteral("Center"),
              optionAt(options, 3) == '0' ? ids::AlignLeft : ids::AlignCenter);
    radioPair(QStringLiteral("Return Address Alignment:"), ids::ReturnAlignLeft,
              QStringLiteral("Left"), ids::ReturnAlignCenter, QStringLiteral("Center"),
              optionAt(options, 4) == '0' ? ids::ReturnAlignLeft : ids::ReturnAlignCenter);
    finishLayout();
}

void CEnvelopesDlg::onReturnAddressFont() {
    // The dialog's result replaces returnFont_ only when a font is chosen. Closing the chooser
    // keeps the previous font.
    const std::optional<FontDesc> chosen =
        FontChooser::choosePrinterFont(this, returnFont_, QFont(QStringLiteral("Arial"), 12),
                                       QStringLiteral("Return Address Font"));
    if (chosen) {
        returnFont_ = documentFont(*chosen);
    }
}

bool CEnvelopesDlg::collect() {
    PhoneDocHeader& h = header_;
    // Reading stops at the first height or width that does not parse, and collect returns false.
    if (!readFloat(ids::PrintHeight, h.envelopeHeight) ||
        !readFloat(ids::PrintWidth, h.envelopeWidth)) {
        return false;
    }
    // The range and address fields store the checked radio's control id itself, narrowed to 16
    // bits. Home address and the entire list are what is stored when the other radio is unchecked.
    h.envelopeRange = static_cast<std::int16_t>(isChecked(ids::SelectedItem) ? ids::SelectedItem
                                                                             : ids::EntireList);
    h.envelopeAddress = static_cast<std::int16_t>(
        isChecked(ids::BusinessAddressRadio) ? ids::BusinessAddressRadio : ids::HomeAddressRadio);
    h.envelopeFields = checkedFields();
    h.specialMessage = message_->currentText().toStdString();
    h.returnAddress =
        returnAddress_->toPlainText().replace(QLatin1Char('\n'), "\r\n").toStdString();
    h.returnAddressFont = returnFont_;
    // The alignments are written back to option characters 3 and 4, the positions the constructor
    // read.
    setOption(3, alignment(ids::AlignCenter));
    setOption(4, alignment(ids::ReturnAlignCenter));
    // Even after every field is copied, the result still depends on checkEnvelopeSettings passing.
    return passes(checkEnvelopeSettings(h));
}

}  // namespace ledgerly
