/*
 * Two record list views share one painting delegate that draws each row on white, or on a grey
 * when selected, inside a light frame, and makes every row 3 pixels taller than the default. The
 * reminder list always draws black text. The to-do list chooses its text colour at paint time from
 * the row's stored item value and its own colour set, so changing the colours only needs a
 * repaint. The to-do items go in sorted and come back out in list order.
 */
#include "reminders/reminder_list_box.h"

#include "reminders/calendar_list_box.h"
#include "reminders/reminder_todo.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ledgerly {

namespace {

// One delegate type serves both lists; only the selection colour and the text-colour function
// differ.
class ItemDelegate : public QStyledItemDelegate {
public:
    // text: the text colour of an item (its value as given by the list's RECID role).
    ItemDelegate(QColor selected, std::function<QColor(std::int32_t)> text, QObject* parent)
        : QStyledItemDelegate(parent), selected_(selected), text_(std::move(text)) {}

    // The frame is drawn one pixel inside the row rectangle, so the rows' frames touch without
    // overlapping. The painter state is saved and restored around all the changes.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, selected ? selected_ : QColor(255, 255, 255));
        p->setPen(QColor(200, 200, 200));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        // The item's RECID role value decides the pen; for the to-do list that value is the packed
        // priority and state.
        p->setPen(text_(index.data(RecordListModel::kRecIdRole).toInt()));
        p->setFont(option.font);
        p->drawText(r.adjusted(2, 2, -2, -2),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

    // The extra 3 pixels leave room for the frame and the 2-pixel text inset used in paint.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(s.height() + 3);
        return s;
    }

private:
    QColor selected_;
    std::function<QColor(std::int32_t)> text_;
};

}  // namespace

CReminderListBox::CReminderListBox(QWidget* parent) : RecordListBox(parent) {
    setItemDelegate(new ItemDelegate(
        QColor(128, 128, 128), [](std::int32_t) { return QColor(Qt::black); }, this));
}

CToDoListBox::CToDoListBox(QWidget* parent) : RecordListBox(parent) {
    setItemDelegate(new ItemDelegate(
        QColor(130, 130, 130),
        [this](std::int32_t value) {
            // The lambda captures this and reads colors_ on every paint, so the colour always
            // follows the latest setColors call.
            return toQColor(colors_.value[toDoIsChecked(value) ? ReminderColors::ToDoChecked
                                                               : ReminderColors::ToDoNormal]);
        },
        this));
}

void CToDoListBox::setColors(const ReminderColors& colors) {
    colors_ = colors;
    // Only the viewport is repainted; the items are unchanged and just need to be redrawn in the
    // new colours.
    viewport()->update();
}

void CToDoListBox::setToDoItems(std::vector<ToDoItem> items) {
    ToDoList sorted;
    sorted.load(items);
    std::vector<ListItem> rows;
    rows.reserve(sorted.size());
    for (const ToDoItem& item : sorted.items()) {
        rows.push_back({item.text, item.value});
    }
    setItems(std::move(rows));
}

// Rebuilds the items from the rows, taking the value from each row's RECID and the text from its
// display text, so the result follows the on-screen, sorted order.
std::vector<ToDoItem> CToDoListBox::toDoItems() const {
    std::vector<ToDoItem> items;
    for (int row = 0; row < count(); ++row) {
        items.push_back({itemRecId(row), itemText(row).toStdString()});
    }
    return items;
}

}  // namespace ledgerly
