/*
 * A modal dialog that asks for one to-do task and its priority, from 1 to 9, and serves both for
 * adding and for editing an item. The caller passes the starting priority and the task in stored
 * form. The constructor builds the widgets and fills them from those values. When exec accepts,
 * task_ holds the typed text in stored form and priority_ holds the chosen value. onAdd keeps the
 * dialog open on empty or over-long text.
 */
#include "reminders/todo_item_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/byte_limited_edit.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"
#include "reminders/reminder_dialog_ids.h"
#include "store/field_text.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

// A task is written to the document file as a counted string of up to 65,535 bytes with its
// three leading characters; a line edit keeps it to one line.
constexpr qsizetype kTaskLimit = 1000;

}  // namespace

CToDoItemDlg::CToDoItemDlg(int priority, const std::string& task, Mode mode, QWidget* parent)
    : QDialog(parent), priority_(std::clamp(priority, 1, 9)), task_(task), mode_(mode) {
    setObjectName(QString::number(ids::ToDoDialog));
    setWindowTitle(QStringLiteral("Add To Do Item"));
    applyDialogStyle(*this);

    taskEdit_ = new QLineEdit(this);
    taskEdit_->setObjectName(QString::number(ids::Task));
    taskEdit_->setAccessibleName(QStringLiteral("Task"));
    // The limit counts bytes, not characters; onAdd checks it again before accepting.
    limitToBytes(taskEdit_, kTaskLimit);
    priorityList_ = new QComboBox(this);
    priorityList_->setObjectName(QString::number(ids::Priority));
    priorityList_->setAccessibleName(QStringLiteral("Priority"));
    // The item at index p-1 holds priority p; the constructor and onAdd rely on that offset.
    for (int p = 1; p <= 9; ++p) {
        priorityList_->addItem(QString::number(p));
    }

    auto* group = new QGroupBox(QStringLiteral("Define Task:"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Task:"), group), 0, 0);
    grid->addWidget(taskEdit_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Priority:"), group), 1, 0);
    grid->addWidget(priorityList_, 1, 1);

    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QString::number(ids::Ok));
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CToDoItemDlg::onAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The task arrives in stored form and is converted for display; onAdd converts it back.
    taskEdit_->setText(fromStored(task));
    priorityList_->setCurrentIndex(priority_ - 1);
}

void CToDoItemDlg::onAdd() {
    const QString task = taskEdit_->text();
    if (task.isEmpty()) {
        MessageBox::show(QStringLiteral("Please, type a task."), MessageBox::Ok,
                         MessageBox::Information, QString(), this);
        taskEdit_->setFocus();
        return;
    }
    if (exceedsByteLimit(taskEdit_)) {
        MessageBox::show(
            QStringLiteral("This text is too long for its field. Shorten it and try again."),
            MessageBox::Ok, MessageBox::Information, QString(), this);
        taskEdit_->setFocus();
        return;
    }
    // task_ and priority_ are written only here, so a cancelled dialog keeps the values it was
    // built with.
    task_ = toStored(task);
    priority_ = priorityList_->currentIndex() + 1;
    accept();
}

}  // namespace ledgerly
