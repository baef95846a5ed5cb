#pragma once
// The to-do list without a window: the items in the order the list shows them (ascending text,
// so by priority and then task), and what each command does to them. The view's list box draws
// exactly these items.
#include <cstdint>
#include <string>
#include <vector>

#include "reminders/reminder_doc.h"

namespace ledgerly {

// An item's value: the priority in the low 16 bits, the state in the high 16 bits.
inline constexpr int kToDoChecked = 2;
std::int32_t toDoValue(int priority, bool checked);
// The priority 1 to 9; a damaged value shows as the nearest of them.
int toDoPriority(std::int32_t value);
// Checked is state 2; any other state reads as normal.
bool toDoIsChecked(std::int32_t value);
// "%1d  " followed by the task.
std::string toDoText(int priority, const std::string& task);
// The task of an item's text: the text without its first three characters.
std::string toDoTask(const std::string& text);

class ToDoList {
public:
    const std::vector<ToDoItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Items of a document file, each put at its sorted place in file order.
    void load(const std::vector<ToDoItem>& items);
    // Puts a new normal item at its sorted place; returns its index.
    std::size_t add(int priority, const std::string& task);
    // Index out of range: nothing happens (returns false).
    bool remove(std::size_t index);
    // Normal becomes checked and checked normal; priority and place stay.
    bool toggleCheck(std::size_t index);
    // Replaces an item by a normal item with the new priority and task at its sorted place;
    // returns the new index, or -1 when index is out of range.
    long edit(std::size_t index, int priority, const std::string& task);

private:
    std::size_t insert(ToDoItem item);

    std::vector<ToDoItem> items_;
};

}  // namespace ledgerly
