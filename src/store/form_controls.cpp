/*
 * Makes the widgets that list forms are built from, each named by its numeric id. It also checks a
 * record dialog's edits against their byte limits before the dialog takes them. Detail fields show
 * the current entry without letting the user change it. The command buttons come from one table,
 * so every form gets the same six in the same order. The entry list gets a delegate that makes
 * each line taller.
 */
#include "store/form_controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/byte_limited_edit.h"
#include "platform/message_box.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace {

// Keeps the style's own size hint and adds 2 pixels to its height only.
class TallerLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() + 2);
        return size;
    }
};

}  // namespace

QLineEdit* detailLine(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    // The field is disabled rather than read-only, so it cannot be changed or take focus. The
    // palette change below undoes the greyed text that disabling brings.
    edit->setEnabled(false);
    // The details are shown, not edited: the text keeps its normal colour on the grey field.
    QPalette palette = edit->palette();
    // A disabled widget paints its text with the Disabled colour group, so copying the active
    // window-text colour there keeps the text readable.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::WindowText));
    edit->setPalette(palette);
    return edit;
}

QPlainTextEdit* detailText(int id, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    // Read-only rather than disabled like detailLine, so a long text can still be scrolled and
    // selected.
    edit->setReadOnly(true);
    return edit;
}

QPushButton* formButton(int id, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // With autoDefault a button in a dialog becomes the default while it has focus. Turning it off
    // keeps Return from pressing it.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* formGroup(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

QHBoxLayout* formCommandButtons(QWidget* parent) {
    // The table order is the on-screen order, left to right. The & marks each label's mnemonic
    // letter.
    static constexpr std::pair<int, const char*> kButtons[] = {
        {form_button::List, "&Show Entire List"},
        {form_button::Find, "&Find..."},
        {form_button::Print, "Print..."},
        {form_button::Delete, "Delete"},
        {form_button::Add, "&Add..."},
        {form_button::Close, "Close Window"}};
    // The layout has no parent; the caller adds it to its own layout, which takes it over. The
    // buttons themselves are parented to parent.
    auto* buttons = new QHBoxLayout;
    for (const auto& [id, text] : kButtons) {
        buttons->addWidget(formButton(id, QString::fromLatin1(text), parent));
    }
    return buttons;
}

// The edits are checked in the order given, and the check stops at the first one over its limit.
// Only one message is shown, and only that edit gets focus.
bool editsFitTheirFields(std::initializer_list<QWidget*> edits, QWidget* dialog) {
    // A value longer than its field is never cut behind the user's back.
    for (QWidget* edit : edits) {
        if (exceedsByteLimit(edit)) {
            MessageBox::show(QStringLiteral("This text is too long for its field. Shorten it and "
                                            "try again."),
                             MessageBox::Ok, MessageBox::Information, QString(), dialog);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

RecordListBox* formList(int id, QWidget* parent) {
    auto* list = new RecordListBox(parent);
    list->setObjectName(QString::number(id));
    // setItemDelegate does not take ownership, so the list is made the delegate's parent to delete
    // it.
    list->setItemDelegate(new TallerLines(list));
    return list;
}

}  // namespace ledgerly
