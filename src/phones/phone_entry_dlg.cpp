/*
 * Builds the dialog that adds or edits one telephone entry: nine edits, each capped at its stored
 * byte width. Names and phones sit in one grid, the two addresses side by side, and notes below
 * them. Edit mode fills the edits from the entry with the fromStored helpers. On Add, onAdd
 * converts the texts back with toStored, requires a first name, last name or company, and checks
 * that each edit fits its field. Only then does it write the nine texts into entry_ and accept.
 * Cancel rejects and leaves entry_ as the constructor received it.
 */
#include "phones/phone_entry_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "phones/phone_ids.h"
#include "platform/byte_limited_edit.h"
#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "store/field_text.h"
#include "store/form_controls.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

// The object name is the control identifier as decimal text. limitToBytes caps the input at
// maxBytes, a size_t narrowed to Qt's qsizetype.
QLineEdit* lineEdit(int id, std::size_t maxBytes, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    limitToBytes(edit, static_cast<qsizetype>(maxBytes));
    return edit;
}

QPlainTextEdit* textEdit(int id, std::size_t maxBytes, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    // Tab moves focus instead of inserting a tab character, so the multi-line boxes can be tabbed
    // through like the line edits.
    edit->setTabChangesFocus(true);
    limitToBytes(edit, static_cast<qsizetype>(maxBytes));
    return edit;
}

}  // namespace

// entry_ is copied in both modes, so recId and numPhone pass through to entry() unchanged.
CPhoneEntryDlg::CPhoneEntryDlg(const PhoneEntry& entry, Mode mode, QWidget* parent)
    : QDialog(parent), entry_(entry) {
    setObjectName(QString::number(ids::EntryDialog));
    setWindowTitle(QStringLiteral("Add Item To List"));
    applyDialogStyle(*this);

    firstName_ = lineEdit(ids::FirstName, kNameLimit, this);
    lastName_ = lineEdit(ids::LastName, kNameLimit, this);
    company_ = lineEdit(ids::Company, kNameLimit, this);
    homeAddress_ = textEdit(ids::HomeAddress, kAddressLimit, this);
    businessAddress_ = textEdit(ids::BusinessAddress, kAddressLimit, this);
    homePhone_ = lineEdit(ids::HomePhone, kPhoneLimit, this);
    workPhone_ = lineEdit(ids::WorkPhone, kPhoneLimit, this);
    fax_ = lineEdit(ids::Fax, kPhoneLimit, this);
    notes_ = textEdit(ids::Notes, kNotesLimit, this);

    // Labels and edits pair up across four columns: names in columns 0 and 1, telephone numbers in
    // columns 2 and 3, on rows 0 to 2.
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("First Name:"), this), 0, 0);
    names->addWidget(firstName_, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Last Name:"), this), 1, 0);
    names->addWidget(lastName_, 1, 1);
    names->addWidget(new QLabel(QStringLiteral("Company:"), this), 2, 0);
    names->addWidget(company_, 2, 1);
    names->addWidget(new QLabel(QStringLiteral("Home:"), this), 0, 2);
    names->addWidget(homePhone_, 0, 3);
    names->addWidget(new QLabel(QStringLiteral("Office:"), this), 1, 2);
    names->addWidget(workPhone_, 1, 3);
    names->addWidget(new QLabel(QStringLiteral("Fax:"), this), 2, 2);
    names->addWidget(fax_, 2, 3);

    // Wraps one edit in a titled box; used for the two addresses and for notes.
    auto group = [this](const QString& title, QWidget* edit) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(edit);
        return box;
    };
    auto* addresses = new QHBoxLayout;
    addresses->addWidget(group(QStringLiteral("Home Address:"), homeAddress_));
    addresses->addWidget(group(QStringLiteral("Business Address:"), businessAddress_));

    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QString::number(ids::EntryAdd));
    // As the default button, Add is the one Enter triggers from a line edit, which runs onAdd.
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addLayout(addresses);
    layout->addWidget(group(QStringLiteral("Notes:"), notes_));
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CPhoneEntryDlg::onAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // In add mode the edits stay empty even if entry holds text.
    if (mode == Mode::Edit) {
        firstName_->setText(fromStored(entry.firstName));
        lastName_->setText(fromStored(entry.lastName));
        company_->setText(fromStored(entry.company));
        homeAddress_->setPlainText(fromStoredLines(entry.homeAddress));
        businessAddress_->setPlainText(fromStoredLines(entry.businessAddress));
        homePhone_->setText(fromStored(entry.homePhone));
        workPhone_->setText(fromStored(entry.workPhone));
        fax_->setText(fromStored(entry.fax));
        notes_->setPlainText(fromStoredLines(entry.notes));
    }
}

void CPhoneEntryDlg::onAdd() {
    // The emptiness check below uses these converted texts, the same ones that are later stored.
    const std::string first = toStored(firstName_->text());
    const std::string last = toStored(lastName_->text());
    const std::string company = toStored(company_->text());
    // A rejected Add returns here with the dialog still open and entry_ unchanged.
    if (first.empty() && last.empty() && company.empty()) {
        MessageBox::show(QStringLiteral("Insert a First Name, or a Last Name, or a Company Name."),
                         MessageBox::Ok, MessageBox::Information, QString(), this);
        return;
    }
    // This dialog is passed as the parent; a false result keeps the dialog open with entry_
    // untouched.
    if (!editsFitTheirFields({firstName_, lastName_, company_, homeAddress_, businessAddress_,
                              homePhone_, workPhone_, fax_, notes_},
                             this)) {
        return;
    }
    // entry_ is written only after both checks pass, so a rejected Add never leaves a partly
    // updated entry.
    entry_.firstName = first;
    entry_.lastName = last;
    entry_.company = company;
    entry_.homeAddress = toStoredLines(homeAddress_->toPlainText());
    entry_.businessAddress = toStoredLines(businessAddress_->toPlainText());
    entry_.homePhone = toStored(homePhone_->text());
    entry_.workPhone = toStored(workPhone_->text());
    entry_.fax = toStored(fax_->text());
    entry_.notes = toStoredLines(notes_->toPlainText());
    accept();
}

}  // namespace ledgerly
