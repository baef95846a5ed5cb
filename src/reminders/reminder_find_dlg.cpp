/*
 * Builds the Find Reminders dialog and runs searches on demand. The text box forces capitals and
 * feeds onFind. onFind fills the result list through findReminders and reports a table error or an
 * overflow. Double-clicking a result stores its identifier in chosenId_ and accepts the dialog.
 * Every control is named by its number from reminder_ids.
 */
#include "reminders/reminder_find_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_find.h"
#include "store/busy_cursor.h"
#include "store/field_text.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"

namespace ledgerly {

namespace ids = reminder_ids;

CReminderFindDlg::CReminderFindDlg(const std::string& text, ReminderTable& table,
                                   const std::string& options, QWidget* parent)
    : QDialog(parent), text_(text), table_(table), options_(options) {
    setObjectName(QString::number(ids::FindDialog));
    setWindowTitle(QStringLiteral("Find Reminders"));
    applyDialogStyle(*this);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::number(ids::FindText));
    edit_->setAccessibleName(QStringLiteral("Find"));
    // The box holds no more characters than a reminder's text can, since a longer text could never
    // be contained in one.
    edit_->setMaxLength(static_cast<int>(ReminderRecord::kMaxText));
    // Typed letters become capitals, as the search compares with the upper-cased texts.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString upper = typed.toUpper();
        if (upper != typed) {
            // Replacing the text would move the cursor to the end, so the position is saved and
            // restored. Upper-casing leaves the text length the same for the typed letters.
            const int at = edit_->cursorPosition();
            edit_->setText(upper);
            edit_->setCursorPosition(at);
        }
    });
    results_ = new RecordListBox(this);
    results_->setObjectName(QString::number(ids::FindResults));
    results_->setAccessibleName(QStringLiteral("Found reminders"));

    auto* find = new QPushButton(QStringLiteral("Find"), this);
    find->setObjectName(QString::number(ids::Ok));
    find->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(ids::Cancel));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Find:"), this));
    row->addWidget(edit_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->addLayout(row);
    body->addWidget(results_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(520, 300);

    connect(find, &QPushButton::clicked, this, &CReminderFindDlg::onFind);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(results_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        chosenId_ = results_->itemRecId(index.row());
        // A row with identifier 0 names no reminder, so the dialog stays open.
        if (chosenId_ != 0) {
            accept();
        }
    });

    // setText does not emit textEdited, so the initial text is upper-cased here directly.
    edit_->setText(fromStored(text).toUpper());
}

void CReminderFindDlg::onFind() {
    // The search text is kept on every Find, so text() returns the last search even when the
    // dialog is cancelled.
    text_ = toStored(edit_->text());
    BusyCursor busy;
    busy.showFrame(0);
    ListFill fill = results_->startFill(false, listOverflowFlag());
    std::vector<ListItem> found;
    const FileStatus status = findReminders(table_, text_, options_, fill, found);
    // The items found are shown even when the search failed or overflowed, so the user sees the
    // partial result beside the message.
    results_->setItems(std::move(found));
    // A table error is shown in preference to the overflow message. Only one message appears per
    // search.
    if (!status.ok()) {
        MessageBox::show(QString::fromStdString(status.message), MessageBox::Ok,
                         MessageBox::Warning, QString(), this);
    } else if (fill.overflowed()) {
        MessageBox::show(QString::fromLatin1(kListOverflowShowByMessage), MessageBox::Ok,
                         MessageBox::Information, QString(), this);
    }
}

}  // namespace ledgerly
