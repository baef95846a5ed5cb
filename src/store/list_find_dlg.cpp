/*
 * Builds the Find dialog from the view's saved settings and the kind's choices. On Find it writes
 * the text, both options, the field mask and the built query back into those settings, then
 * accepts. The field check boxes map one to one onto the characters of the fields string, where
 * '1' means checked.
 */
#include "store/list_find_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/byte_limited_edit.h"
#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "store/query_text.h"

namespace ledgerly {

namespace {

// The control id is kept as the object name, as for the other controls of the dialog.
QCheckBox* checkBox(int id, const QString& text, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    box->setChecked(checked);
    return box;
}

}  // namespace

ListFindDlg::ListFindDlg(FindSettings& settings, FindChoices choices, QWidget* parent)
    : QDialog(parent), settings_(settings), choices_(std::move(choices)) {
    setObjectName(QString::number(choices_.dialogId));
    setWindowTitle(QStringLiteral("Find Item(s) in List"));
    applyDialogStyle(*this);

    text_ = new QLineEdit(this);
    text_->setObjectName(QString::number(kTextId));
    text_->setAccessibleName(QStringLiteral("Find:"));
    limitToBytes(text_, static_cast<qsizetype>(choices_.textLimit));
    text_->setText(QString::fromStdString(settings.text));
    // Selecting the prefilled text lets the first keystroke replace the previous search.
    text_->selectAll();
    auto* find = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    label->setBuddy(text_);
    find->addWidget(label);
    find->addWidget(text_);

    // Four boxes to a column.
    auto* group = new QGroupBox(QStringLiteral("Select search on:"), this);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < choices_.boxes.size(); ++i) {
        // A fields string shorter than the box list leaves the extra boxes unchecked. For example,
        // "10" with three boxes checks only the first.
        const bool on = i < settings.fields.size() && settings.fields[i] == '1';
        fields_.push_back(
            checkBox(choices_.boxes[i].id, QString::fromLatin1(choices_.boxes[i].text), on, group));
        // Boxes fill each column top to bottom: the fifth box (index 4) lands in row 0, column 1.
        grid->addWidget(fields_.back(), static_cast<int>(i % 4), static_cast<int>(i / 4));
    }
    matchCase_ = checkBox(kMatchCaseId, QStringLiteral("Match Case"), settings.matchCase, this);
    beginningOfWord_ = checkBox(kBeginningOfWordId, QStringLiteral("Search beginning of word only"),
                                settings.beginningOfWord, this);

    auto* ok = new QPushButton(QStringLiteral("Find"), this);
    ok->setObjectName(control_ids::name(control_ids::Ok));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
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

    connect(ok, &QPushButton::clicked, this, &ListFindDlg::onFind);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ListFindDlg::onFind() {
    std::string text = text_->text().toStdString();
    // An empty text leaves the dialog open and the settings unchanged.
    if (text.empty()) {
        return;
    }
    // Both options are stored before the query is built, so they are kept even when the query
    // comes back empty and the dialog stays open.
    settings_.matchCase = matchCase_->isChecked();
    settings_.beginningOfWord = beginningOfWord_->isChecked();
    if (choices_.keepsUpperCase && !settings_.matchCase) {
        // The upper-cased text is what is searched, reported and offered next time.
        text = queryUpper(text);
        text_->setText(QString::fromStdString(text));
    }
    settings_.text = text;

    // The mask is rebuilt with one character per box, so its length always equals the number of
    // boxes.
    std::string fields(fields_.size(), '0');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = fields_[i]->isChecked() ? '1' : '0';
    }
    settings_.fields = fields;
    const std::string query =
        choices_.buildQuery(text, fields, settings_.matchCase, settings_.beginningOfWord);
    // An empty query is reported as no field selected. The text, options and fields already
    // written stay, the stored query is left unchanged, and the dialog remains open.
    if (query.empty()) {
        MessageBox::show(QStringLiteral("Select a search field and try again."), MessageBox::Ok,
                         MessageBox::Information, QString(), this);
        return;
    }
    settings_.query = query;
    accept();
}

}  // namespace ledgerly
