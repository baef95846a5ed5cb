/*
 * Builds the directory's main form: the detail widgets for one entry, a record list beside them
 * and the shared command buttons below. Each telephone edit sits next to its own dial button,
 * named with that button's identifier. showDetails fills every detail widget from a stored entry.
 * button finds a push button by the decimal identifier it was named with.
 */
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
#include <QVBoxLayout>

#include "phones/phone_entry.h"
#include "phones/phone_entry_dlg.h"
#include "store/field_text.h"
#include "store/form_controls.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

// Wide enough for a number of the longest kind the record dialog accepts.
void fitPhoneNumbers(QLineEdit* edit) {
    // The width fits as many zeros as a stored number may have bytes. For example, 19 zeros at 6
    // pixels are 114, plus both frame sides and 6.
    const int digits = static_cast<int>(CPhoneEntryDlg::kPhoneLimit);
    // The frame is counted on both sides of the edit.
    const int frame = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) +
                          frame + 6);  // the line edit's own inner margins
}

}  // namespace

PhoneForm::PhoneForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(ids::Form));
    // An 8-point Arial font for the whole form; the child widgets created below inherit it.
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
    // The form font is set before this, so the widths are measured with the 8-point font these
    // edits inherit.
    for (QLineEdit* number : {homePhone_, workPhone_, fax_}) {
        fitPhoneNumbers(number);
    }

    list_ = formList(ids::List, this);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("First Name:"), this), 0, 0);
    names->addWidget(firstName_, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Last Name:"), this), 1, 0);
    names->addWidget(lastName_, 1, 1);
    names->addWidget(new QLabel(QStringLiteral("Company:"), this), 2, 0);
    names->addWidget(company_, 2, 1);

    // The telephone rows get their own widget so they can go in a titled group like the other
    // fields; zero margins keep them flush with the group frame.
    auto* phones = new QWidget(this);
    auto* phoneGrid = new QGridLayout(phones);
    phoneGrid->setContentsMargins(0, 0, 0, 0);
    // These buttons are children of phones, not of the form; button() still finds them because
    // findChild searches all descendants.
    phoneGrid->addWidget(formButton(ids::DialHome, QStringLiteral("Home"), phones), 0, 0);
    phoneGrid->addWidget(homePhone_, 0, 1);
    phoneGrid->addWidget(formButton(ids::DialWork, QStringLiteral("Work"), phones), 1, 0);
    phoneGrid->addWidget(workPhone_, 1, 1);
    phoneGrid->addWidget(formButton(ids::DialFax, QStringLiteral("Fax"), phones), 2, 0);
    phoneGrid->addWidget(fax_, 2, 1);

    auto* addresses = new QHBoxLayout;
    addresses->addWidget(formGroup(QStringLiteral("Home Address:"), homeAddress_, this));
    addresses->addWidget(formGroup(QStringLiteral("Business Address:"), businessAddress_, this));

    auto* lower = new QHBoxLayout;
    // A stretch of 3 to 2 gives the telephone group three fifths of the row and notes two fifths.
    lower->addWidget(formGroup(QStringLiteral(" Telephones: "), phones, this), 3);
    lower->addWidget(formGroup(QStringLiteral("Notes:"), notes_, this), 2);

    auto* details = new QVBoxLayout;
    details->addLayout(names);
    details->addLayout(addresses);
    details->addLayout(lower);

    auto* top = new QHBoxLayout;
    // The detail column and the record list share the width 3 to 2.
    top->addLayout(details, 3);
    top->addWidget(list_, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(formCommandButtons(this));
}

// Matches by object name, so it returns nullptr when no push button below the form carries that
// decimal name.
QPushButton* PhoneForm::button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

// Every widget is overwritten, so a field left empty in entry also clears what the previous entry
// showed.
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
