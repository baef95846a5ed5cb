#include "glossary/glossary_find_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_ids.h"
#include "platform/byte_limited_edit.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "store/query_text.h"

namespace ledgerly {

namespace ids = glossary_ids;

namespace {

struct FieldBox {
    int id;
    const char* text;
};
// In the order of the characters of the find fields.
constexpr FieldBox kFieldBoxes[4] = {{ids::Title, "Title"},
                                     {ids::Subject, "Subject"},
                                     {ids::Date, "Date"},
                                     {ids::Glossary, "Glossary"}};

QCheckBox* checkBox(int id, const QString& text, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    return box;
}

}  // namespace

CGlossaryFindDlg::CGlossaryFindDlg(GlossaryFindSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QString::number(ids::FindDialog));
    setWindowTitle(QStringLiteral("Find Item(s) in List"));
    applyDialogStyle(*this);

    text_ = new QLineEdit(this);
    text_->setObjectName(QString::number(ids::FindText));
    text_->setAccessibleName(QStringLiteral("Find:"));
    // A search text longer than the widest field searched could never be found.
    limitToBytes(text_, static_cast<qsizetype>(CGlossaryEntryDlg::kGlossaryLimit));
    text_->setText(QString::fromStdString(settings.text));
    text_->selectAll();
    auto* find = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    label->setBuddy(text_);
    find->addWidget(label);
    find->addWidget(text_);

    auto* group = new QGroupBox(QStringLiteral("Select search on:"), this);
    auto* boxes = new QVBoxLayout(group);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool on = i < settings.fields.size() && settings.fields[i] == '1';
        fields_[i] =
            checkBox(kFieldBoxes[i].id, QString::fromLatin1(kFieldBoxes[i].text), on, group);
        boxes->addWidget(fields_[i]);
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

    connect(ok, &QPushButton::clicked, this, &CGlossaryFindDlg::onFind);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CGlossaryFindDlg::onFind() {
    std::string text = text_->text().toStdString();
    if (text.empty()) {
        return;
    }
    settings_.matchCase = matchCase_->isChecked();
    settings_.beginningOfWord = beginningOfWord_->isChecked();
    if (!settings_.matchCase) {
        // The upper-cased text is what is searched, reported and offered next time.
        text = queryUpper(text);
        text_->setText(QString::fromStdString(text));
    }
    settings_.text = text;

    std::string fields(4, '0');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = fields_[i]->isChecked() ? '1' : '0';
    }
    settings_.fields = fields;
    const std::string query =
        buildGlossaryQuery(text, fields, settings_.matchCase, settings_.beginningOfWord);
    if (query.empty()) {
        MessageBox::show(QStringLiteral("Select a search field and try again."), MessageBox::Ok,
                         MessageBox::Information, QString(), this);
        return;
    }
    settings_.query = query;
    accept();
}

}  // namespace ledgerly
