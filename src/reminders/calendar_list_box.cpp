/*
 * Draws and drives the calendar cells as a multi-column grid. showCalendar copies a layout and its
 * selection, and paintEvent fills each cell's rectangle with colours chosen by the cell's state.
 * Mouse and keyboard input are mapped to cell indices through indexAt and cellRect. Clicks and
 * arrow moves go through choose, which ignores out-of-range and blank cells, updates the selection
 * and accessible description, then emits cellClicked. Double-clicks and Return emit
 * cellDoubleClicked, and setCellState repaints a single cell when a reminder marks it.
 */
#include "reminders/calendar_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ledgerly {

CCalendarListBox::CCalendarListBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Calendar"));
    // paintEvent fills the whole client rect before drawing the cells, so Qt can skip erasing the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCalendarListBox::showCalendar(const CalendarLayout& layout) {
    layout_ = layout;
    // Only the starting selection comes from the layout; later moves change selected_ and leave
    // layout_.selected as it was built.
    selected_ = layout_.selected;
    describe();
    update();
}

void CCalendarListBox::setCellState(int index, std::int16_t state) {
    if (index >= 0 && index < static_cast<int>(layout_.cells.size())) {
        layout_.cells[static_cast<std::size_t>(index)].state = state;
        // Only the changed cell's rectangle is repainted; an index outside the cells is ignored.
        update(cellRect(index));
    }
}

void CCalendarListBox::setCurrentIndex(int index) {
    selected_ = index;
    describe();
    update();
}

// Integer division leaves any remainder pixels at the right as the white fill, e.g. width 705 with
// 7 columns gives 100-pixel columns; max(1, ...) avoids dividing by zero for an empty layout.
int CCalendarListBox::columnWidth() const {
    return width() / std::max(1, layout_.columns);
}

int CCalendarListBox::itemHeight() const {
    return height() / std::max(1, layout_.rows);
}

// Example with 6 rows: index 13 is column 2, row 1, so its rect starts at (2 * columnWidth, 1 *
// itemHeight).
QRect CCalendarListBox::cellRect(int index) const {
    const int rows = std::max(1, layout_.rows);
    return QRect((index / rows) * columnWidth(), (index % rows) * itemHeight(), columnWidth(),
                 itemHeight());
}

int CCalendarListBox::indexAt(const QPoint& p) const {
    // Negative coordinates would truncate toward zero and land in column or row 0, so they are
    // rejected before dividing.
    if (columnWidth() <= 0 || itemHeight() <= 0 || p.x() < 0 || p.y() < 0) {
        return -1;
    }
    const int column = p.x() / columnWidth();
    const int row = p.y() / itemHeight();
    // Points in the leftover strip past the last whole column or row give -1, e.g. x 702 at width
    // 705 and 7 columns is column 7.
    if (column >= layout_.columns || row >= layout_.rows) {
        return -1;
    }
    const int index = column * layout_.rows + row;
    return index < static_cast<int>(layout_.cells.size()) ? index : -1;
}

void CCalendarListBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // At most kMaxCells cells are drawn, however many the layout holds.
    const int count =
        std::min<int>(static_cast<int>(layout_.cells.size()), CalendarLayout::kMaxCells);
    for (int i = 0; i < count; ++i) {
        const CalendarCell& cell = layout_.cells[static_cast<std::size_t>(i)];
        const QRect r = cellRect(i);
        QColor text;
        if (cell.state == kCellBlank) {
            p.fillRect(r, QColor(210, 210, 210));
            text = QColor(255, 0, 0);
        } else {
            // Only a non-blank cell shows the grey selection background; a blank cell keeps its
            // own grey whether selected or not.
            p.fillRect(r, i == selected_ ? QColor(128, 128, 128) : QColor(255, 255, 255));
            // Any state other than Today, Weekend or HasReminder uses the Weekday colour slot.
            const int slot = cell.state == kCellToday         ? ReminderColors::Today
                             : cell.state == kCellWeekend     ? ReminderColors::Weekend
                             : cell.state == kCellHasReminder ? ReminderColors::HasReminder
                                                              : ReminderColors::Weekday;
            text = toQColor(colors_.value[static_cast<std::size_t>(slot)]);
        }
        p.setPen(Qt::black);
        // The border is drawn one pixel inside the right and bottom edges so it stays within the
        // cell's own rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(text);
        p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdString(cell.label));
    }
    if (hasFocus() && selected_ >= 0) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(cellRect(selected_).adjusted(1, 1, -2, -2));
    }
}

void CCalendarListBox::choose(int index) {
    if (index < 0 || index >= static_cast<int>(layout_.cells.size()) ||
        layout_.cells[static_cast<std::size_t>(index)].state == kCellBlank) {
        return;  // a blank cell does nothing
    }
    setCurrentIndex(index);
    emit cellClicked(index);
}

void CCalendarListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        choose(indexAt(event->position().toPoint()));
    }
}

void CCalendarListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    // indexAt returns only indices below the cell count, so the index check suffices before
    // reading the cell.
    if (event->button() == Qt::LeftButton && index >= 0 &&
        layout_.cells[static_cast<std::size_t>(index)].state != kCellBlank) {
        emit cellDoubleClicked(index);
    }
}

void CCalendarListBox::keyPressEvent(QKeyEvent* event) {
    // The arrows move as in a multi-column list: up and down by one item, left and right by a
    // column; blank cells are passed over.
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Left:
            step = -layout_.rows;
            break;
        case Qt::Key_Right:
            step = layout_.rows;
            break;
        // Return and Enter act like a double-click on the current selection.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selected_ >= 0) {
                emit cellDoubleClicked(selected_);
            }
            return;
        default:
            // Other keys go to the base class, which keeps its default handling such as focus
            // moves.
            QWidget::keyPressEvent(event);
            return;
    }
    const int count = static_cast<int>(layout_.cells.size());
    // Walks from the selection by step until a non-blank cell or the end of the cells; Down from
    // the last row of a column continues at the top of the next, as in a list box. From no
    // selection (-1), Down starts at cell 0 and Up finds nothing. If no cell qualifies, the
    // selection stays.
    for (int i = selected_ + step; i >= 0 && i < count; i += step) {
        if (layout_.cells[static_cast<std::size_t>(i)].state != kCellBlank) {
            choose(i);
            return;
        }
    }
}

void CCalendarListBox::describe() {
    // A screen reader reads the chosen cell.
    const bool any = selected_ >= 0 && selected_ < static_cast<int>(layout_.cells.size());
    // The label is trimmed for reading; with no valid selection the description is emptied.
    setAccessibleDescription(
        any ? QString::fromStdString(layout_.cells[static_cast<std::size_t>(selected_)].label)
                  .trimmed()
            : QString());
}

}  // namespace ledgerly
