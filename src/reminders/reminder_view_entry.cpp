// The reminder window's commands for reminders, the to-do list, alarms, preferences and find.
// The dialogs return values and the table work is ReminderEntries'; what is left here is the
// order of the steps and what the window shows afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/message_box.h"
#include "platform/sound_service.h"
#include "reminders/reminder_add_dlg.h"
#include "reminders/reminder_entries.h"
#include "reminders/reminder_find_dlg.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_list_line.h"
#include "reminders/reminder_prefs_dlg.h"
#include "reminders/reminder_todo.h"
#include "reminders/reminder_view.h"
#include "reminders/todo_item_dlg.h"
#include "store/busy_cursor.h"
#include "store/field_text.h"

namespace ledgerly {

namespace {

// The chime beside the program, in the installed data folder, or in the build tree.
QString chimePath() {
    // Each candidate is resolved against the executable's folder, and the first one that exists is
    // returned with its ".." segments cleaned.
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const char* place :
         {"chimes.wav", "../share/ledgerly/chimes.wav", "../resources/chimes.wav"}) {
        const QString path = dir.absoluteFilePath(QString::fromLatin1(place));
        if (QFileInfo::exists(path)) {
            return QDir::cleanPath(path);
        }
    }
    // When no candidate exists, the path beside the program is returned even though no file is
    // there; ringAlarm gives a beep whenever playLooped reports failure.
    return dir.absoluteFilePath(QStringLiteral("chimes.wav"));
}

}  // namespace

void CReminder::addReminder() {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr || !table_) {
        return;
    }
    // From the hour cell its time; otherwise the clock's, on the shown date.
    const int minutes = addFromHourCell_ ? shown_.minutes : localNow().minutes;
    addFromHourCell_ = false;
    ReminderRecord record;
    record.start = DateTime{shown_.date, minutes};
    // A new reminder starts with zero length, its end equal to its start (e.g. 14:30 to 14:30),
    // until the dialog changes it.
    record.endMinutes = minutes;
    CReminderAddDlg dlg(record, CReminderAddDlg::Mode::Add, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    // record_ keeps the accepted reminder, so the repeats below are built from the same record
    // that was added.
    record_ = dlg.record();
    ReminderEntries entries(*doc, *table_);
    FileStatus status = entries.add(record_);
    // The repeat request is remembered as the dialog's last choice even when the add failed.
    repeatKind_ = static_cast<std::int16_t>(dlg.repeatKind());
    repeatUntil_ = dlg.repeatUntil();
    // Repeats are added only after the first entry succeeded; their status replaces the first one,
    // so a repeat failure is the one reported.
    if (status.ok() && dlg.repeatKind() != RepeatKind::None) {
        const WaitCursor wait;
        status = entries.addRepeats(record_, dlg.repeatKind(), dlg.repeatUntil());
    }
    // A cancelled status shows nothing; every accepted dialog ends in a rebuild so the list
    // matches the table.
    if (!status.ok() && !status.cancelled()) {
        inform(QString::fromStdString(doc->userMessage(status.message)));
    }
    rebuild();
}

void CReminder::addReminderFromHourCell() {
    // Same path as Add Reminder; the hour cell's time reaches it only through addFromHourCell_ and
    // shown_.minutes, which addReminder reads.
    addReminder();
}

void CReminder::editReminder() {
    CReminderDoc* doc = reminderDoc();
    const int row = reminderList()->currentRow();
    if (doc == nullptr || !table_ || row < 0) {
        return;
    }
    // The list row carries the record id; findById fills record_ and returns 0 when the reminder
    // is no longer in the table, and then no dialog opens.
    const std::int32_t recId = reminderList()->itemRecId(row);
    if (table_->findById(record_, recId) == 0) {
        return;
    }
    CReminderAddDlg dlg(record_, CReminderAddDlg::Mode::Edit, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    record_ = dlg.record();
    ReminderEntries entries(*doc, *table_);
    FileStatus status = entries.edit(record_);
    // The cached alarm time of this reminder is dropped whether or not the edit was saved.
    alarms_.forget(recId);
    if (status.ok()) {
        // On success only the edited row's text is rewritten in place and reselected, with the
        // alarm date marked into the text.
        const std::string text = markedReminderText(record_.text, formatADate(record_.alarm));
        reminderList()->setItemText(
            row, reminderListLine(text, formatRDate(record_.start, record_.endMinutes), showBy_,
                                  options_));
        reminderList()->setCurrentRow(row);
    }
    repeatKind_ = static_cast<std::int16_t>(dlg.repeatKind());
    repeatUntil_ = dlg.repeatUntil();
    if (status.ok() && dlg.repeatKind() != RepeatKind::None) {
        const WaitCursor wait;
        status = entries.addRepeats(record_, dlg.repeatKind(), dlg.repeatUntil());
    }
    // Unlike Add, a notFound status is also left without a message.
    if (!status.ok() && !status.notFound() && !status.cancelled()) {
        inform(QString::fromStdString(doc->userMessage(status.message)));
    }
    rebuild();
}

void CReminder::deleteReminder() {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr || !table_) {
        return;
    }
    const int row = reminderList()->currentRow();
    if (row < 0) {
        inform(QStringLiteral("Select an item to delete and try again."));
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to delete \n") +
                             reminderList()->itemText(row) +
                             QStringLiteral("\nThis action is undoable.");
    if (MessageBox::show(question, MessageBox::YesNo, MessageBox::Question, QString(), this) !=
        MessageBox::IdYes) {
        return;
    }
    // The row leaves the list and rowStarts_ before the table is touched, which keeps rowStarts_
    // aligned with the list rows used by calendar clicks.
    const WaitCursor wait;
    const std::int32_t recId = reminderList()->itemRecId(row);
    reminderList()->removeItem(row);
    // The size test skips the erase when rowStarts_ has no entry for this row.
    if (row < static_cast<int>(rowStarts_.size())) {
        rowStarts_.erase(rowStarts_.begin() + row);
    }
    const FileStatus status = ReminderEntries(*doc, *table_).remove(recId);
    alarms_.forget(recId);
    if (status.ok()) {
        // The file count drops by one, floored at zero, without recounting; refreshCounts then
        // publishes it.
        fileCount_ = std::max(0, fileCount_ - 1);
    } else if (status.cancelled()) {
        rebuild();  // the entry stays: list it again
    } else if (!status.notFound()) {
        inform(QString::fromStdString(doc->userMessage(status.message)));
    }
    refreshCounts();
}

void CReminder::findReminders() {
    if (!table_) {
        return;
    }
    CReminderFindDlg dlg(findText_, *table_, options_, this);
    if (dlg.exec() == QDialog::Accepted) {
        // The search text is kept for the next Find, even when no reminder was chosen.
        findText_ = dlg.text();
        // A reminder deleted meanwhile, or one without a readable date, moves nothing.
        ReminderRecord found;
        // A chosen id of 0 means no choice; otherwise setShowBy rebuilds the day that holds the
        // found reminder.
        if (dlg.chosenId() != 0 && table_->findById(found, dlg.chosenId()) != 0 &&
            found.dateReadable) {
            shown_ = found.start;
            setShowBy(ShowBy::Day);
        }
    }
    refreshCounts();
}

void CReminder::changeToDo(const std::function<long(ToDoList&)>& change) {
    // The change runs on a copy loaded from the list box. A negative row leaves the box, the
    // modified flag and the counts untouched. A row at or past the end, such as size() after a
    // delete, stores the items but selects nothing.
    ToDoList list;
    list.load(toDoList()->toDoItems());
    const long row = change(list);
    if (row < 0) {
        return;
    }
    toDoList()->setToDoItems(list.items());
    if (row < static_cast<long>(list.size())) {
        toDoList()->setCurrentRow(static_cast<int>(row));
    }
    if (CReminderDoc* doc = reminderDoc()) {
        doc->setModified(true);
    }
    refreshCounts();
}

void CReminder::addToDo() {
    CToDoItemDlg dlg(1, std::string(), CToDoItemDlg::Mode::Add, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    changeToDo(
        [&](ToDoList& list) { return static_cast<long>(list.add(dlg.priority(), dlg.task())); });
}

void CReminder::deleteToDo() {
    const int row = toDoList()->currentRow();
    if (row < 0) {
        return;
    }
    changeToDo([row](ToDoList& list) {
        // After a removal the lambda returns the new size, one past the last row, so no row is
        // selected; a failed removal returns -1 and changes nothing.
        return list.remove(static_cast<std::size_t>(row)) ? static_cast<long>(list.size()) : -1L;
    });
}

void CReminder::checkToDo() {
    const int row = toDoList()->currentRow();
    if (row < 0) {
        return;
    }
    changeToDo([row](ToDoList& list) {
        // The toggled row is returned so the same item stays selected.
        return list.toggleCheck(static_cast<std::size_t>(row)) ? static_cast<long>(row) : -1L;
    });
}

void CReminder::editToDo() {
    const int row = toDoList()->currentRow();
    if (row < 0) {
        return;
    }
    const std::int32_t value = toDoList()->itemRecId(row);
    const std::string text = toStored(toDoList()->itemText(row));
    CToDoItemDlg dlg(toDoPriority(value), toDoTask(text), CToDoItemDlg::Mode::Edit, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    changeToDo([&](ToDoList& list) {
        // list.edit's result is used as the row to select; a negative result discards the edit.
        return list.edit(static_cast<std::size_t>(row), dlg.priority(), dlg.task());
    });
}

void CReminder::preferences() {
    CReminderPrefsDlg dlg(options_, colors_, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    // Options and colors are set before the rebuild so the new layout uses them; the document is
    // marked modified because it stores them.
    setOptions(dlg.options());
    setColors(dlg.colors());
    if (CReminderDoc* doc = reminderDoc()) {
        doc->setModified(true);
    }
    rebuild();
}

void CReminder::checkAlarms() {
    CReminderDoc* doc = reminderDoc();
    if (doc == nullptr || !table_) {
        return;  // not yet shown
    }
    // due gets the current time, the document's alarm list and two lookups: one reads a single
    // reminder's alarm, the other scans the whole table once for every readable alarm date, keyed
    // by record id.
    const std::vector<std::int32_t> due = alarms_.due(
        localNow(), doc->header().alarmList,
        [this](std::int32_t id) {
            ReminderRecord r;
            // A missing record, or one without an alarm, gives nullopt.
            return table_->findById(r, id) != 0 ? r.alarm : std::nullopt;
        },
        [this] {
            // Identifiers are unique, so record order does: no sort.
            std::unordered_map<std::int32_t, DateTime> all;
            // Empty bounds scan every row and returning true keeps the scan going; rows whose
            // alarm text does not parse are skipped.
            table_->table().scan("", "", [&all](const ListRecord& row) {
                if (const auto alarm = parseADate(row.text(ReminderTable::ADATE))) {
                    all[row.recId()] = *alarm;
                }
                return true;
            });
            return all;
        });
    for (std::int32_t recId : due) {
        // Alarms ring one after another, each blocking on its own message box.
        ringAlarm(recId);
    }
}

void CReminder::ringAlarm(std::int32_t recId) {
    CReminderDoc* doc = reminderDoc();
    // record_ is filled so the message shows the reminder's start and text; a reminder no longer
    // in the table rings nothing.
    if (table_->findById(record_, recId) == 0) {
        return;
    }
    SoundService& sound = soundService();
    // The looped chime plays until the message box is closed; when it cannot start, one beep is
    // given instead.
    if (!sound.playLooped(chimePath())) {
        sound.beep();
    }
    MessageBox::show(fromStoredLines(alarmMessage(record_.start, record_.text)), MessageBox::Ok,
                     MessageBox::Information, QString(), this);
    sound.stop();
    // After the box is closed, the table records that the alarm went off and the cached time is
    // dropped; then today is shown by day and a minimized window is restored.
    const FileStatus status = ReminderEntries(*doc, *table_).alarmWentOff(recId);
    alarms_.forget(recId);
    shown_ = localNow();
    setShowBy(ShowBy::Day);
    if (QWidget* top = window(); top != nullptr && top->isMinimized()) {
        top->showNormal();
    }
    if (!status.ok() && !status.cancelled()) {
        inform(QString::fromStdString(doc->userMessage(status.message)));
    }
}

}  // namespace ledgerly
