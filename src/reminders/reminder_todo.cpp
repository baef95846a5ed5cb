#include "reminders/reminder_todo.h"

#include <QString>
#include <algorithm>

namespace ledgerly {

std::int32_t toDoValue(int priority, bool checked) {
    // The priority is clamped to 1 to 9. Example: priority 12, checked, gives 9 | (2 << 16) =
    // 131081.
    const auto low = static_cast<std::uint32_t>(std::clamp(priority, 1, 9));
    const std::uint32_t high = checked ? kToDoChecked : 0;
    return static_cast<std::int32_t>(low | (high << 16));
}

int toDoPriority(std::int32_t value) {
    // Only the low 16 bits are read, then clamped, so a stored 0 shows as priority 1.
    return std::clamp(static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFF), 1, 9);
}

bool toDoIsChecked(std::int32_t value) {
    // The whole high half must equal 2; any other state, including one with stray bits, reads as
    // not checked.
    return (static_cast<std::uint32_t>(value) >> 16) == kToDoChecked;
}

std::string toDoText(int priority, const std::string& task) {
    return std::to_string(std::clamp(priority, 1, 9)) + "  " + task;
}

std::string toDoTask(const std::string& text) {
    // A text of three characters or fewer gives an empty task.
    return text.size() > 3 ? text.substr(3) : std::string();
}

namespace {

// The list box's order: text compared without regard to case, as the sorted list box of the
// window compares; equal texts keep the order they came in.
bool sortsBefore(const std::string& a, const std::string& b) {
    return QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseInsensitive) < 0;
}

}  // namespace

std::size_t ToDoList::insert(ToDoItem item) {
    const auto at =
        std::upper_bound(items_.begin(), items_.end(), item,
                         [](const auto& x, const auto& y) { return sortsBefore(x.text, y.text); });
    const auto inserted = items_.insert(at, std::move(item));
    return static_cast<std::size_t>(inserted - items_.begin());
}

void ToDoList::load(const std::vector<ToDoItem>& items) {
    // Items are reinserted one by one, so a file in any order comes out sorted.
    items_.clear();
    for (const ToDoItem& item : items) {
        insert(item);
    }
}

std::size_t ToDoList::add(int priority, const std::string& task) {
    return insert(ToDoItem{toDoValue(priority, false), toDoText(priority, task)});
}

bool ToDoList::remove(std::size_t index) {
    if (index >= items_.size()) {
        return false;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ToDoList::toggleCheck(std::size_t index) {
    if (index >= items_.size()) {
        return false;
    }
    std::int32_t& value = items_[index].value;
    // The text is untouched, so the item keeps its place in the list.
    value = toDoValue(toDoPriority(value), !toDoIsChecked(value));
    return true;
}

long ToDoList::edit(std::size_t index, int priority, const std::string& task) {
    // The edited item always comes back unchecked. Its new index can differ from the old one,
    // because it is reinserted at its sorted place.
    if (!remove(index)) {
        return -1;
    }
    return static_cast<long>(add(priority, task));
}

}  // namespace ledgerly
