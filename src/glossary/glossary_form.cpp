/*
 * Builds the glossary window's controls and fills them from one entry. The constructor puts three
 * labelled single-line fields and the glossary text box on the left, the entry list on the right
 * and the shared command buttons below. button() finds a command button through its id used as
 * object name, and showEntry() converts an entry's stored fields into the text the controls show.
 */
#include "glossary/glossary_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_ids.h"
#include "store/field_text.h"
#include "store/form_controls.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = glossary_ids;

GlossaryForm::GlossaryForm(QWidget* parent) : QWidget(parent) {
    // Object names carry ids as decimal text, and button() finds children by that text.
    setObjectName(QString::number(ids::Form));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    title_ = detailLine(ids::Title, this);
    subject_ = detailLine(ids::Subject, this);
    date_ = detailLine(ids::Date, this);
    glossary_ = detailText(ids::Glossary, this);
    list_ = formList(ids::List, this);

    auto* fields = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Title:", title_}, {"Subject:", subject_}, {"Date:", date_}};
    // Each caption becomes its field's buddy, so the label's mnemonic moves focus to the field,
    // and its text becomes the field's accessible name.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(rows[i].first), this);
        label->setBuddy(rows[i].second);
        rows[i].second->setAccessibleName(label->text());
        fields->addWidget(label, i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    glossary_->setAccessibleName(QStringLiteral("Glossary:"));
    list_->setAccessibleName(QStringLiteral("Glossary list"));

    auto* details = new QVBoxLayout;
    details->addLayout(fields);
    // Stretch 1 gives spare height to the glossary text rather than to the single-line fields.
    details->addWidget(formGroup(QStringLiteral("Glossary:"), glossary_, this), 1);

    auto* top = new QHBoxLayout;
    // Equal stretch splits the width evenly between the details and the list.
    top->addLayout(details, 1);
    top->addWidget(list_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top, 1);
    layout->addLayout(formCommandButtons(this));
}

QPushButton* GlossaryForm::button(int id) const {
    // Null when no push button child has that id as its object name.
    return findChild<QPushButton*>(QString::number(id));
}

void GlossaryForm::showEntry(const GlossaryEntry& entry) {
    title_->setText(fromStored(entry.title));
    subject_->setText(fromStored(entry.subject));
    // A cleared entry has no date, and shows none.
    date_->setText(QString::fromStdString(glossaryLongDate(entry.date)));
    glossary_->setPlainText(fromStoredLines(entry.glossary));
}

}  // namespace ledgerly
