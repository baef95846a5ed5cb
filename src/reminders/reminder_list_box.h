#pragma once
// The two lists of the reminder window, drawn as their owner-drawn list boxes were: each item
// on white (grey RGB(128,128,128) when selected) in a frame, its text with tabs expanded, the
// item height the default plus 3 pixels.
//
// CReminderListBox: the reminders of the shown period, each item carrying its RECID.
// CToDoListBox: the to-do items sorted by text, each carrying its item value (priority in the low
// 16 bits, state in the high 16: 0 normal, 2 checked); the text is drawn in the to-do normal or
// checked colour, a selected item on RGB(130,130,130).
#include <vector>

#include "reminders/reminder_doc.h"
#include "store/record_list_box.h"

namespace ledgerly {

class CReminderListBox : public RecordListBox {
    Q_OBJECT
public:
    explicit CReminderListBox(QWidget* parent = nullptr);
};

class CToDoListBox : public RecordListBox {
    Q_OBJECT
public:
    explicit CToDoListBox(QWidget* parent = nullptr);

    void setColors(const ReminderColors& colors);
    const ReminderColors& colors() const { return colors_; }
    // Replaces the items; the list shows them sorted by text.
    void setToDoItems(std::vector<ToDoItem> items);
    // The items in list order.
    std::vector<ToDoItem> toDoItems() const;

private:
    ReminderColors colors_;
};

}  // namespace ledgerly
