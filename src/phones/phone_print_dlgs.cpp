/*
 * Builds the Labels (111), Envelopes (1014) and Rolodex (1015) print settings dialogs on one base
 * class. Each subclass constructor adds number fields, radio pairs and field check boxes to body_
 * and then calls finishLayout. Print runs the subclass's collect, which reads the controls into
 * header_ and options_, stops at the first bad value with a warning and focus on that field, then
 * runs the print checks; the dialog is accepted only when all pass. Controls are found again by
 * their id, kept as object name.
 */
#include "phones/phone_print_dlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "phones/phone_dialog_style.h"
#include "phones/phone_ids.h"
#include "phones/phone_print_checks.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"

namespace ledgerly {

namespace {

// Control ids of the three dialogs.
constexpr int kHeight = 1020;
constexpr int kWidth = 1049;
constexpr int kPerRow = 1050;
constexpr int kTop = 1021;
constexpr int kLeft = 1051;
constexpr int kGap = 1052;
constexpr int kSelectedItem = PhoneDocHeader::kSelectedItem;
constexpr int kEntireList = PhoneDocHeader::kEntireList;
constexpr int kHomeAddress = PhoneDocHeader::kHomeAddress;
constexpr int kBusinessAddress = PhoneDocHeader::kBusinessAddress;
constexpr int kAlignLeft = 1058;
constexpr int kAlignCenter = 1057;
constexpr int kReturnLeft = 1147;
constexpr int kReturnCenter = 1148;
constexpr int kMessage = 1068;
constexpr int kReturnAddress = 1054;
constexpr int kReturnFont = 1076;

// Going through double uses QString::number's default format, so 2.625 shows as "2.625" and 3 as
// "3".
QString number(float value) {
    return QString::number(static_cast<double>(value));
}

// A missing position reads as '0', so an option string too short to hold an alignment shows Left.
char optionAt(const std::string& options, std::size_t position) {
    return options.size() > position ? options[position] : '0';
}

}  // namespace

// body_ gets a vertical layout that numberField, radioPair and fieldChecks append to; the dialog's
// own layout is made only in finishLayout.
CPrintSettingsDlg::CPrintSettingsDlg(int id, const QString& title, const PhoneDocHeader& header,
                                     const std::string& options, QWidget* parent)
    : QDialog(parent), header_(header), options_(options), body_(new QWidget(this)) {
    setObjectName(QString::number(id));
    setWindowTitle(title);
    applyPhoneDialogStyle(this);
    new QVBoxLayout(body_);
}

// The edit is kept in numbers_ under its id so readFloat and readInteger can find it; the label is
// its buddy and gives it an accessible name.
QLineEdit* CPrintSettingsDlg::numberField(int id, const QString& label, const QString& value) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(value, body_);
    edit->setObjectName(QString::number(id));
    auto* caption = new QLabel(label, body_);
    caption->setBuddy(edit);
    edit->setAccessibleName(label);
    row->addWidget(caption);
    row->addWidget(edit);
    // The cast relies on the QVBoxLayout the constructor gave body_; QLayout itself has no
    // addLayout.
    static_cast<QVBoxLayout*>(body_->layout())->addLayout(row);
    numbers_[id] = edit;
    return edit;
}

// Both buttons share one QButtonGroup, which makes them exclusive. A checked value matching
// neither id leaves both unchecked, and collect then falls back to the second button of the range
// pair or to Home Address.
void CPrintSettingsDlg::radioPair(const QString& group, int first, const QString& firstText,
                                  int second, const QString& secondText, int checked) {
    auto* box = new QGroupBox(group, body_);
    auto* layout = new QHBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    for (const auto& [id, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        auto* radio = new QRadioButton(text, box);
        radio->setObjectName(QString::number(id));
        radio->setChecked(id == checked);
        buttons->addButton(radio, id);
        layout->addWidget(radio);
    }
    body_->layout()->addWidget(box);
}

// Character i of fields sets box i (first name, last name, company); "101" checks first name and
// company, and a missing character leaves its box unchecked.
void CPrintSettingsDlg::fieldChecks(const std::string& fields) {
    auto* box = new QGroupBox(QStringLiteral("Select Output:"), body_);
    auto* layout = new QHBoxLayout(box);
    const std::pair<int, const char*> checks[] = {{phone_ids::FirstName, "First Name"},
                                                  {phone_ids::LastName, "Last Name"},
                                                  {phone_ids::Company, "Company"}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* check = new QCheckBox(QString::fromLatin1(checks[i].second), box);
        check->setObjectName(QString::number(checks[i].first));
        check->setChecked(fields.size() > i && fields[i] == '1');
        layout->addWidget(check);
    }
    body_->layout()->addWidget(box);
}

// Must run last in each subclass constructor, after every body control exists: it puts body_ above
// the buttons in the dialog's layout. Print is the default button, so Enter also reaches onPrint;
// the object names "1" and "2" let button(1) and button(2) find Print and Cancel.
void CPrintSettingsDlg::finishLayout() {
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("1"));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body_);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &CPrintSettingsDlg::onPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// findChild searches all descendants for the first match, so ids must be unique within one dialog;
// nullptr when no control has the id.
QAbstractButton* CPrintSettingsDlg::button(int id) const {
    return findChild<QAbstractButton*>(QString::number(id));
}

bool CPrintSettingsDlg::isChecked(int id) const {
    const QAbstractButton* b = button(id);
    return b != nullptr && b->isChecked();
}

// The inverse of fieldChecks, always three characters: only Last Name checked gives "010".
std::string CPrintSettingsDlg::checkedFields() const {
    std::string fields;
    for (int id : {phone_ids::FirstName, phone_ids::LastName, phone_ids::Company}) {
        fields += isChecked(id) ? '1' : '0';
    }
    return fields;
}

// '1' when the center radio is checked, '0' otherwise, including when neither of the pair is
// checked.
char CPrintSettingsDlg::alignment(int centerId) const {
    return isChecked(centerId) ? '1' : '0';
}

// Pads with '0' up to the position: options "1" with setOption(3, '1') becomes "1001".
void CPrintSettingsDlg::setOption(std::size_t position, char value) {
    if (options_.size() <= position) {
        options_.resize(position + 1, '0');
    }
    options_[position] = value;
}

// On failure the comma expression first moves focus to the bad edit and then yields false, so the
// user lands on the field named in the warning.
bool CPrintSettingsDlg::readFloat(int id, float& value) {
    return passes(readFloatField(numbers_.at(id)->text(), value)) ||
           (numbers_.at(id)->setFocus(), false);
}

// Same as readFloat, with the value also held to the range min to max.
bool CPrintSettingsDlg::readInteger(int id, std::int16_t& value, int min, int max) {
    return passes(readIntegerField(numbers_.at(id)->text(), value, min, max)) ||
           (numbers_.at(id)->setFocus(), false);
}

// An empty message means the value passed; otherwise it is shown as a warning with an OK button
// and false is returned.
bool CPrintSettingsDlg::passes(const QString& failure) {
    if (failure.isEmpty()) {
        return true;
    }
    MessageBox::show(failure, MessageBox::Ok, MessageBox::Warning);
    return false;
}

// When collect fails the dialog stays open, so the user can correct the focused field and press
// Print again.
void CPrintSettingsDlg::onPrint() {
    if (collect()) {
        accept();
    }
}

// Alignment comes from option character 2, which collect writes back.
CLabelsDlg::CLabelsDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent)
    : CPrintSettingsDlg(111, QStringLiteral("Labels"), header, options, parent) {
    numberField(kHeight, QStringLiteral("Height:"), number(header.labelHeight));
    numberField(kWidth, QStringLiteral("Width:"), number(header.labelWidth));
    numberField(kPerRow, QStringLiteral("Labels Per Row:"), QString::number(header.labelsPerRow));
    numberField(kTop, QStringLiteral("Top:"), number(header.labelTopMargin));
    numberField(kLeft, QStringLiteral("Left:"), number(header.labelLeftMargin));
    numberField(kGap, QStringLiteral("In Between Labels:"), number(header.labelGap));
    radioPair(QStringLiteral("Print:"), kSelectedItem, QStringLiteral("Selected Item"), kEntireList,
              QStringLiteral("Entire List"), header.labelRange);
    radioPair(QStringLiteral("Address:"), kHomeAddress, QStringLiteral("Home Address"),
              kBusinessAddress, QStringLiteral("Business Address"), header.labelAddress);
    fieldChecks(header.labelFields);
    radioPair(QStringLiteral("Select Alignment:"), kAlignLeft, QStringLiteral("Left"), kAlignCenter,
              QStringLiteral("Center"), optionAt(options, 2) == '0' ? kAlignLeft : kAlignCenter);
    finishLayout();
}

// Fields are read in display order and the first failure stops the rest, so values before the bad
// one are already written into header_. A value can parse and still fail the later check: a width
// of 0 reads fine but gives "Invalid width value.".
bool CLabelsDlg::collect() {
    PhoneDocHeader& h = header_;
    if (!readFloat(kHeight, h.labelHeight) || !readFloat(kWidth, h.labelWidth) ||
        !readInteger(kPerRow, h.labelsPerRow, 1, 100) || !readFloat(kTop, h.labelTopMargin) ||
        !readFloat(kLeft, h.labelLeftMargin) || !readFloat(kGap, h.labelGap)) {
        return false;
    }
    h.labelRange =
        static_cast<std::int16_t>(isChecked(kSelectedItem) ? kSelectedItem : kEntireList);
    h.labelAddress =
        static_cast<std::int16_t>(isChecked(kBusinessAddress) ? kBusinessAddress : kHomeAddress);
    h.labelFields = checkedFields();
    setOption(2, alignment(kAlignCenter));
    return passes(checkLabelSettings(h));
}

// Ten preset messages; the constructor sorts them, so the list order differs from this array's
// order.
const char* const CEnvelopesDlg::kMessages[10] = {
    "FIRST CLASS",        "SECOND CLASS",
    "FLOPPY DISK ",       "HAPPY BIRTHDAY !!",
    "CONGRATULATIONS !!", "MERRY CHRISTMAS !!",
    "HAPPY HOLIDAYS !!",  "HAVE A NICE DAY",
    "PLEASE, RUSH !",     "PICTURES, HANDLE WITH CARE"};

// returnFont_ starts from the stored font and changes only through the font button; it reaches
// header_ only in collect.
CEnvelopesDlg::CEnvelopesDlg(const PhoneDocHeader& header, const std::string& options,
                             QWidget* parent)
    : CPrintSettingsDlg(1014, QStringLiteral("Envelopes"), header, options, parent),
      returnFont_(header.returnAddressFont) {
    numberField(kHeight, QStringLiteral("Height:"), number(header.envelopeHeight));
    numberField(kWidth, QStringLiteral("Width:"), number(header.envelopeWidth));

    auto* messageLabel = new QLabel(QStringLiteral("Special Message:"), body_);
    message_ = new QComboBox(body_);
    message_->setObjectName(QString::number(kMessage));
    // Editable with NoInsert lets the user type a message of their own; typed text is not added to
    // the list, but currentText still returns it.
    message_->setEditable(true);
    message_->setInsertPolicy(QComboBox::NoInsert);
    QStringList messages;
    for (const char* text : kMessages) {
        messages << QString::fromLatin1(text);
    }
    messages.sort();
    message_->addItems(messages);
    // Shows the stored message even when it is none of the presets.
    message_->setEditText(QString::fromStdString(header.specialMessage));
    message_->setAccessibleName(messageLabel->text());
    messageLabel->setBuddy(message_);
    body_->layout()->addWidget(messageLabel);
    body_->layout()->addWidget(message_);

    auto* returnLabel = new QLabel(QStringLiteral("Return Address:"), body_);
    returnAddress_ = new QPlainTextEdit(body_);
    returnAddress_->setObjectName(QString::number(kReturnAddress));
    returnAddress_->setAccessibleName(returnLabel->text());
    // The return address is stored with CR LF line ends; they become plain newlines for the editor
    // and are turned back in collect, so "A\r\nB" shows as two lines.
    returnAddress_->setPlainText(
        QString::fromStdString(header.returnAddress).replace(QStringLiteral("\r\n"), "\n"));
    // Tab moves to the next control instead of inserting a tab character into the address.
    returnAddress_->setTabChangesFocus(true);
    returnLabel->setBuddy(returnAddress_);
    body_->layout()->addWidget(returnLabel);
    body_->layout()->addWidget(returnAddress_);
    auto* font = new QPushButton(QStringLiteral("Set Return Address Font"), body_);
    font->setObjectName(QString::number(kReturnFont));
    body_->layout()->addWidget(font);
    connect(font, &QPushButton::clicked, this, &CEnvelopesDlg::onReturnAddressFont);

    fieldChecks(header.envelopeFields);
    radioPair(QStringLiteral("Address:"), kHomeAddress, QStringLiteral("Home Address"),
              kBusinessAddress, QStringLiteral("Business Address"), header.envelopeAddress);
    radioPair(QStringLiteral("Print:"), kSelectedItem, QStringLiteral("Selected Item"), kEntireList,
              QStringLiteral("Entire List"), header.envelopeRange);
    radioPair(QStringLiteral("Address Alignment:"), kAlignLeft, QStringLiteral("Left"),
              kAlignCenter, QStringLiteral("Center"),
              optionAt(options, 3) == '0' ? kAlignLeft : kAlignCenter);
    radioPair(QStringLiteral("Return Address Alignment:"), kReturnLeft, QStringLiteral("Left"),
              kReturnCenter, QStringLiteral("Center"),
              optionAt(options, 4) == '0' ? kReturnLeft : kReturnCenter);
    finishLayout();
}

// A chooser that returns no font leaves returnFont_ as it was.
void CEnvelopesDlg::onReturnAddressFont() {
    const std::optional<LogFont> chosen = FontChooser::choosePrinterFont(
        this, returnFont_.toLogFont(), QFont(QStringLiteral("Arial"), 12));
    if (chosen) {
        returnFont_ = FontDesc::fromLogFont(*chosen);
    }
}

// Only height and width are parsed here; the envelope has no per-row, margin or gap fields.
bool CEnvelopesDlg::collect() {
    PhoneDocHeader& h = header_;
    if (!readFloat(kHeight, h.envelopeHeight) || !readFloat(kWidth, h.envelopeWidth)) {
        return false;
    }
    h.envelopeRange =
        static_cast<std::int16_t>(isChecked(kSelectedItem) ? kSelectedItem : kEntireList);
    h.envelopeAddress =
        static_cast<std::int16_t>(isChecked(kBusinessAddress) ? kBusinessAddress : kHomeAddress);
    h.envelopeFields = checkedFields();
    // currentText also carries text the user typed into the editable box.
    h.specialMessage = message_->currentText().toStdString();
    h.returnAddress =
        returnAddress_->toPlainText().replace(QLatin1Char('\n'), "\r\n").toStdString();
    h.returnAddressFont = returnFont_;
    // Option characters 3 and 4 hold the address and return address alignment read by the
    // constructor.
    setOption(3, alignment(kAlignCenter));
    setOption(4, alignment(kReturnCenter));
    return passes(checkEnvelopeSettings(h));
}

// Unlike the other two dialogs, the rolodex has no field boxes, address choice or alignment, so
// collect leaves options_ untouched.
CRolodexDlg::CRolodexDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent)
    : CPrintSettingsDlg(1015, QStringLiteral("Rolodex"), header, options, parent) {
    numberField(kHeight, QStringLiteral("Height:"), number(header.rolodexHeight));
    numberField(kWidth, QStringLiteral("Width:"), number(header.rolodexWidth));
    numberField(kPerRow, QStringLiteral("Rolodexes Per Row:"),
                QString::number(header.rolodexPerRow));
    numberField(kTop, QStringLiteral("Top:"), number(header.rolodexTopMargin));
    numberField(kLeft, QStringLiteral("Left:"), number(header.rolodexLeftMargin));
    numberField(kGap, QStringLiteral("In Between Rolodexes:"), number(header.rolodexGap));
    radioPair(QStringLiteral("Print:"), kSelectedItem, QStringLiteral("Selected Item"), kEntireList,
              QStringLiteral("Entire List"), header.rolodexRange);
    finishLayout();
}

// As in the label dialog, the first unreadable field stops collect with that field focused, and
// checkRolodexSettings then checks size and per-row count.
bool CRolodexDlg::collect() {
    PhoneDocHeader& h = header_;
    if (!readFloat(kHeight, h.rolodexHeight) || !readFloat(kWidth, h.rolodexWidth) ||
        !readInteger(kPerRow, h.rolodexPerRow) || !readFloat(kTop, h.rolodexTopMargin) ||
        !readFloat(kLeft, h.rolodexLeftMargin) || !readFloat(kGap, h.rolodexGap)) {
        return false;
    }
    h.rolodexRange =
        static_cast<std::int16_t>(isChecked(kSelectedItem) ? kSelectedItem : kEntireList);
    return passes(checkRolodexSettings(h));
}

}  // namespace ledgerly
