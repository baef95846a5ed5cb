/*
 * Builds the Find or Replace dialog, filling its fields from the program-wide LastSearch so that
 * each new dialog starts with the previous search. Every button first calls remember() to copy the
 * fields into LastSearch and then hands the search to the view. The same LastSearch serves Find
 * Next once the dialog is gone.
 */
#include "text/find_replace_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "text/pad_view.h"

namespace ledgerly {

LastSearch& LastSearch::current() {
    static LastSearch search;
    return search;
}

CFindReplaceDlg::CFindReplaceDlg(CPadView& view, bool replace)
    : QDialog(&view), view_(view), replace_(replace) {
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    setObjectName(replace ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    applyDialogStyle(*this);
    const LastSearch& last = LastSearch::current();
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QGridLayout;
    what_ = new QLineEdit(last.what, this);
    what_->setObjectName(QStringLiteral("findWhat"));
    auto* whatLabel = new QLabel(tr("Fi&nd What:"), this);
    whatLabel->setBuddy(what_);
    fields->addWidget(whatLabel, 0, 0);
    fields->addWidget(what_, 0, 1);
    // Only the Replace dialog gets a replacement field and the Replace buttons; only the Find
    // dialog gets a direction choice.
    if (replace) {
        with_ = new QLineEdit(last.with, this);
        with_->setObjectName(QStringLiteral("replaceWith"));
        auto* withLabel = new QLabel(tr("Re&place With:"), this);
        withLabel->setBuddy(with_);
        fields->addWidget(withLabel, 1, 0);
        fields->addWidget(with_, 1, 1);
    }
    matchCase_ = new QCheckBox(tr("Match &Case"), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    matchCase_->setChecked(last.matchCase);
    fields->addWidget(matchCase_, 2, 0, 1, 2);
    if (!replace) {
        auto* direction = new QGroupBox(tr("Direction"), this);
        auto* row = new QHBoxLayout(direction);
        up_ = new QRadioButton(tr("&Up"), direction);
        up_->setObjectName(QStringLiteral("up"));
        auto* down = new QRadioButton(tr("&Down"), direction);
        down->setObjectName(QStringLiteral("down"));
        row->addWidget(up_);
        row->addWidget(down);
        (last.forward ? down : up_)->setChecked(true);
        fields->addWidget(direction, 3, 0, 1, 2);
    }
    layout->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    auto* next = new QPushButton(tr("&Find Next"), this);
    next->setObjectName(QStringLiteral("findNext"));
    // As the default button, Find Next runs when Enter is pressed in a field.
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &CFindReplaceDlg::findNext);
    buttons->addWidget(next);
    if (replace) {
        auto* one = new QPushButton(tr("&Replace"), this);
        one->setObjectName(QStringLiteral("replace"));
        connect(one, &QPushButton::clicked, this, &CFindReplaceDlg::replaceOne);
        auto* all = new QPushButton(tr("Replace &All"), this);
        all->setObjectName(QStringLiteral("replaceAll"));
        connect(all, &QPushButton::clicked, this, &CFindReplaceDlg::replaceAll);
        buttons->addWidget(one);
        buttons->addWidget(all);
    }
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void CFindReplaceDlg::remember() {
    LastSearch& last = LastSearch::current();
    last.what = what_->text();
    // The Find dialog has no replacement field, so the stored replacement text is kept for a later
    // Replace.
    if (with_ != nullptr) {
        last.with = with_->text();
    }
    last.matchCase = matchCase_->isChecked();
    // The Replace dialog has no Up button, so it always stores a forward search.
    last.forward = up_ == nullptr || !up_->isChecked();
}

void CFindReplaceDlg::findNext() {
    remember();
    const LastSearch& last = LastSearch::current();
    view_.findText(last.what, last.matchCase, last.forward);
}

void CFindReplaceDlg::replaceOne() {
    remember();
    const LastSearch& last = LastSearch::current();
    QTextCursor cursor = view_.editor()->textCursor();
    const Qt::CaseSensitivity cs = last.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The selection is replaced only when it already equals the search text under the case rule.
    // The first click therefore only finds a match, and the next click replaces it. For example,
    // with "cat" and Match Case off, a selected "Cat" is replaced.
    if (cursor.hasSelection() && cursor.selectedText().compare(last.what, cs) == 0) {
        cursor.insertText(last.with);
    }
    // The search goes on forward after the replacement, whatever direction the Find dialog last
    // stored.
    view_.findText(last.what, last.matchCase, true);
}

void CFindReplaceDlg::replaceAll() {
    remember();
    const LastSearch& last = LastSearch::current();
    view_.replaceAll(last.what, last.with, last.matchCase);
}

}  // namespace ledgerly
