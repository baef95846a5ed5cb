#pragma once
// The month, day and year lists of the reminder dialogs ("January" ... "December", "1" ... "31",
// "1900" ... "2199"). Choosing a month or year moves the day back to the month's last day when
// it is beyond it.
#include <QObject>

#include "reminders/reminder_time.h"

class QComboBox;
class QWidget;

namespace ledgerly {

class DateLists : public QObject {
    Q_OBJECT
public:
    explicit DateLists(QWidget* parent);

    QComboBox* month() const { return month_; }
    QComboBox* day() const { return day_; }
    QComboBox* year() const { return year_; }

    // A date outside 1900 to 2199 is shown as the nearest day of the lists.
    void setDate(const CalendarDate& date);
    // The chosen date, always one of 1900 to 2199.
    CalendarDate date() const;

private:
    void keepDayInMonth();

    QComboBox* month_;
    QComboBox* day_;
    QComboBox* year_;
};

}  // namespace ledgerly
