#pragma once
// CCalendarListBox: the calendar cells of the reminder window, drawn as the multi-column list
// box they are: cell i sits in column i / rows, row i % rows, with the column width and item
// height the client size divided by columns and rows. The text colour follows the cell's
// state; blank cells are grey with red text and take no click.
#include <QColor>
#include <QWidget>
#include <array>

#include "reminders/calendar_layout.h"
#include "reminders/reminder_doc.h"

namespace ledgerly {

// A document colour (red in the low byte) as Qt takes it.
inline QColor toQColor(ColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

class CCalendarListBox : public QWidget {
    Q_OBJECT
public:
    explicit CCalendarListBox(QWidget* parent = nullptr);

    // Shows layout's cells (the list is emptied and filled again) with its selected cell.
    void showCalendar(const CalendarLayout& layout);
    const CalendarLayout& calendarLayout() const { return layout_; }
    // A cell's state changed (a reminder marked it).
    void setCellState(int index, std::int16_t state);
    void setColors(const ReminderColors& colors) {
        colors_ = colors;
        update();
    }

    int currentIndex() const { return selected_; }
    // Selects index without a click (no signal).
    void setCurrentIndex(int index);
    int columnWidth() const;
    int itemHeight() const;
    // The cell under a point of the widget, -1 for none.
    int indexAt(const QPoint& point) const;
    QRect cellRect(int index) const;

signals:
    // A cell that is not blank was chosen by mouse or keyboard.
    void cellClicked(int index);
    void cellDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);
    void describe();

    CalendarLayout layout_;
    ReminderColors colors_;
    int selected_ = -1;
};

}  // namespace ledgerly
