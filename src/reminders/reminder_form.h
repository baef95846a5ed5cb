#pragma once
// The controls of a reminder window (form 1012): the calendar with its navigation and Show By
// choice, the to-do list beside it, the reminders of the shown period below, the command
// buttons at the bottom. Every control carries its id as object name.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ledgerly {

class CCalendarListBox;
class CReminderListBox;
class CToDoListBox;

class ReminderForm : public QWidget {
    Q_OBJECT
public:
    explicit ReminderForm(QWidget* parent = nullptr);

    CCalendarListBox* calendar() const { return calendar_; }
    CReminderListBox* reminders() const { return reminders_; }
    CToDoListBox* toDo() const { return toDo_; }
    QComboBox* showBy() const { return showBy_; }
    QGroupBox* calendarGroup() const { return calendarGroup_; }
    QGroupBox* reminderGroup() const { return reminderGroup_; }
    QLabel* weekdayHeader() const { return weekdayHeader_; }
    QPushButton* button(int id) const;

private:
    CCalendarListBox* calendar_;
    CReminderListBox* reminders_;
    CToDoListBox* toDo_;
    QComboBox* showBy_;
    QGroupBox* calendarGroup_;
    QGroupBox* reminderGroup_;
    QLabel* weekdayHeader_;
};

}  // namespace ledgerly
