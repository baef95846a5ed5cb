#include "reminders/reminder_find_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_find.h"
#include "store/busy_cursor.h"
#include "store/field_text.h"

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
    edit_->setMaxLength(static_cast<int>(ReminderRecord::kMaxText));
    // Typed letters become capitals, as the search compares with the upper-cased texts.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString upper = typed.toUpper();
        if (upper != typed) {
            const int at = edit_->cursorPosition();
            edit_->setText(upper);
            edit_->setCursorPosition(at);
        }
    });
    results_ = new QListWidget(this);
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
    connect(results_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        chosenId_ = item->data(Qt::UserRole).toInt();
        accept();
    });

    edit_->setText(fromStored(text).toUpper());
}

void CReminderFindDlg::onFind() {
    text_ = toStored(edit_->text());
    BusyCursor busy;
    busy.showFrame(0);
    std::vector<FoundReminder> found;
    const FileStatus status = findReminders(table_, text_, options_, found);
    results_->clear();
    for (const FoundReminder& f : found) {
        auto* item = new QListWidgetItem(fromStored(f.line), results_);
        item->setData(Qt::UserRole, f.recId);
    }
    if (!status.ok()) {
        MessageBox::show(QString::fromStdString(status.message), MessageBox::Ok,
                         MessageBox::Warning, QString(), this);
    }
}

}  // namespace ledgerly
