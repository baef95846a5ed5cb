#include "phones/phone_find_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "phones/phone_entry_dlg.h"
#include "phones/phone_ids.h"
#include "platform/byte_limited_edit.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"

namespace ledgerly {

namespace ids = phone_ids;

namespace {

struct FieldBox {
    int id;
    const char* text;
};
// In the order of the characters of the find fields.
constexpr FieldBox kFieldBoxes[7] = {
    {ids::FirstName, "First Name"},     {ids::LastName, "Last Name"},
    {ids::Company, "Company"},          {ids::FindAllTelephones, "All Telephones"},
    {ids::HomeAddress, "Home Address"}, {ids::BusinessAddress, "Business Address"},
    {ids::FindNotes, "Notes"}};

QCheckBox* checkBox(int id, const QString& text, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    return box;
}

}  // namespace

CPhoneFindDlg::CPhoneFindDlg(PhoneFindSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QString::number(ids::FindDialog));
    setWindowTitle(QStringLiteral("Find Item(s) in List"));
    applyDialogStyle(*this);

    text_ = new QLineEdit(this);
    text_->setObjectName(QString::number(ids::FindText));
    // A search text longer than the widest field searched could never be found.
    limitToBytes(text_, static_cast<qsizetype>(CPhoneEntryDlg::kNotesLimit));
    text_->setText(QString::fromStdString(settings.text));
    text_->selectAll();
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Find:"), this));
    find->addWidget(text_);

    auto* group = new QGroupBox(QStringLiteral("Select search on:"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 7; ++i) {
        const bool on = static_cast<std::size_t>(i) < settings.fields.size() &&
                        settings.fields[static_cast<std::size_t>(i)] == '1';
        fields_[i] =
            checkBox(kFieldBoxes[i].id, QString::fromLatin1(kFieldBoxes[i].text), on, group);
        grid->addWidget(fields_[i], i % 4, i / 4);
    }
    matchCase_ = checkBox(ids::MatchCase, QStringLiteral("Match Case"), settings.matchCase, this);
    beginningOfWord_ =
        checkBox(ids::BeginningOfWord, QStringLiteral("Search beginning of word only"),
                 settings.beginningOfWord, this);

    auto* ok = new QPushButton(QStringLiteral("Find"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(group);
    layout->addWidget(matchCase_);
    layout->addWidget(beginningOfWord_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CPhoneFindDlg::onFind);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPhoneFindDlg::onFind() {
    const std::string text = text_->text().toStdString();
    if (text.empty()) {
        return;
    }
    settings_.text = text;
    settings_.matchCase = matchCase_->isChecked();
    settings_.beginningOfWord = beginningOfWord_->isChecked();

    std::string fields(7, '0');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = fields_[i]->isChecked() ? '1' : '0';
    }
    const std::string query =
        buildPhoneQuery(text, fields, settings_.matchCase, settings_.beginningOfWord);
    settings_.fields = fields;
    if (query.empty()) {
        MessageBox::show(QStringLiteral("Select a search field and try again."), MessageBox::Ok,
                         MessageBox::Information, QString(), this);
        return;
    }
    settings_.query = query;
    accept();
}

}  // namespace ledgerly
