#include "phones/phone_form.h"
#include "phones/phone_ids.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "phones/phone_entry.h"
#include "phones/phone_entry_dlg.h"
#include "phones/phone_text.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

// List lines are 2 pixels taller than the list's default item height.
class TallerLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 2);
        return size;
    }
};

QLineEdit* detailLine(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setEnabled(false);
    // The details are shown, not edited: the text keeps its normal colour on the grey field.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::WindowText));
    edit->setPalette(palette);
    return edit;
}

// Wide enough for a number of the longest kind the record dialog accepts.
void fitPhoneNumbers(QLineEdit* edit) {
    const int digits = static_cast<int>(CPhoneEntryDlg::kPhoneLimit);
    const int frame = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) +
                          frame + 6);  // the line edit's own inner margins
}

QPlainTextEdit* detailText(int id, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    return edit;
}

QPushButton* pushButton(int id, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

QGroupBox* group(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

}  // namespace

PhoneForm::PhoneForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(ids::Form));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    firstName_ = detailLine(ids::FirstName, this);
    lastName_ = detailLine(ids::LastName, this);
    company_ = detailLine(ids::Company, this);
    homeAddress_ = detailText(ids::HomeAddress, this);
    businessAddress_ = detailText(ids::BusinessAddress, this);
    notes_ = detailText(ids::Notes, this);
    homePhone_ = detailLine(ids::HomePhone, this);
    workPhone_ = detailLine(ids::WorkPhone, this);
    fax_ = detailLine(ids::Fax, this);
    for (QLineEdit* number : {homePhone_, workPhone_, fax_}) {
        fitPhoneNumbers(number);
    }

    list_ = new RecordListBox(this);
    list_->setObjectName(QString::number(ids::List));
    list_->setItemDelegate(new TallerLines(list_));

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("First Name:"), this), 0, 0);
    names->addWidget(firstName_, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Last Name:"), this), 1, 0);
    names->addWidget(lastName_, 1, 1);
    names->addWidget(new QLabel(QStringLiteral("Company:"), this), 2, 0);
    names->addWidget(company_, 2, 1);

    auto* phones = new QWidget(this);
    auto* phoneGrid = new QGridLayout(phones);
    phoneGrid->setContentsMargins(0, 0, 0, 0);
    phoneGrid->addWidget(pushButton(ids::DialHome, QStringLiteral("Home"), phones), 0, 0);
    phoneGrid->addWidget(homePhone_, 0, 1);
    phoneGrid->addWidget(pushButton(ids::DialWork, QStringLiteral("Work"), phones), 1, 0);
    phoneGrid->addWidget(workPhone_, 1, 1);
    phoneGrid->addWidget(pushButton(ids::DialFax, QStringLiteral("Fax"), phones), 2, 0);
    phoneGrid->addWidget(fax_, 2, 1);

    auto* addresses = new QHBoxLayout;
    addresses->addWidget(group(QStringLiteral("Home Address:"), homeAddress_, this));
    addresses->addWidget(group(QStringLiteral("Business Address:"), businessAddress_, this));

    auto* lower = new QHBoxLayout;
    lower->addWidget(group(QStringLiteral(" Telephones: "), phones, this), 3);
    lower->addWidget(group(QStringLiteral("Notes:"), notes_, this), 2);

    auto* details = new QVBoxLayout;
    details->addLayout(names);
    details->addLayout(addresses);
    details->addLayout(lower);

    auto* top = new QHBoxLayout;
    top->addLayout(details, 3);
    top->addWidget(list_, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pushButton(ids::ListButton, QStringLiteral("&Show Entire List"), this));
    buttons->addWidget(pushButton(ids::FindButton, QStringLiteral("&Find..."), this));
    buttons->addWidget(pushButton(ids::PrintButton, QStringLiteral("Print..."), this));
    buttons->addWidget(pushButton(ids::DeleteButton, QStringLiteral("Delete"), this));
    buttons->addWidget(pushButton(ids::AddButton, QStringLiteral("&Add..."), this));
    buttons->addWidget(pushButton(ids::CloseButton, QStringLiteral("Close Window"), this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QPushButton* PhoneForm::button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

void PhoneForm::showDetails(const PhoneEntry& entry) {
    firstName_->setText(fromStored(entry.firstName));
    lastName_->setText(fromStored(entry.lastName));
    company_->setText(fromStored(entry.company));
    homeAddress_->setPlainText(fromStoredLines(entry.homeAddress));
    businessAddress_->setPlainText(fromStoredLines(entry.businessAddress));
    notes_->setPlainText(fromStoredLines(entry.notes));
    homePhone_->setText(fromStored(entry.homePhone));
    workPhone_->setText(fromStored(entry.workPhone));
    fax_->setText(fromStored(entry.fax));
}

}  // namespace ledgerly
