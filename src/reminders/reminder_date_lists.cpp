/*
 * Keeps three combo boxes (month names, days 1 to 31, and the calendar's year range) as one date
 * picker; the parent widget owns and lays them out. Any index change calls keepDayInMonth, which
 * pulls the day back to the month's last day. setDate clamps into the year range before selecting,
 * and date reads the lists back with the day checked again.
 */
#include "reminders/reminder_date_lists.h"

#include <QComboBox>
#include <algorithm>

#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_entry_rules.h"

namespace ledgerly {

namespace {

QComboBox* list(int id, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    return box;
}

}  // namespace

DateLists::DateLists(QWidget* parent)
    : QObject(parent),
      month_(list(reminder_ids::MonthList, parent)),
      day_(list(reminder_ids::DayList, parent)),
      year_(list(reminder_ids::YearList, parent)) {
    for (int m = 1; m <= 12; ++m) {
        month_->addItem(QString::fromLatin1(monthName(m)));
    }
    for (int d = 1; d <= 31; ++d) {
        day_->addItem(QString::number(d));
    }
    for (int y = kFirstCalendarYear; y <= kLastCalendarYear; ++y) {
        // arg(y, 4) right-aligns each year to width 4 with spaces.
        year_->addItem(QStringLiteral("%1").arg(y, 4));
    }
    month_->setAccessibleName(QStringLiteral("Month"));
    day_->setAccessibleName(QStringLiteral("Day"));
    year_->setAccessibleName(QStringLiteral("Year"));
    // Choosing February while day 31 is shown moves the day to 28 or 29; the day list is connected
    // too.
    for (QComboBox* box : {month_, year_, day_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &DateLists::keepDayInMonth);
    }
}

void DateLists::setDate(const CalendarDate& date) {
    // A date outside the lists shows as the nearest day they hold, never as the same day of
    // another year.
    const CalendarDate shown = clampToCalendarRange(date);
    year_->setCurrentIndex(static_cast<int>(shown.year()) - kFirstCalendarYear);
    month_->setCurrentIndex(static_cast<int>(static_cast<unsigned>(shown.month())) - 1);
    day_->setCurrentIndex(static_cast<int>(static_cast<unsigned>(shown.day())) - 1);
    keepDayInMonth();
}

CalendarDate DateLists::date() const {
    const int y = kFirstCalendarYear + std::max(0, year_->currentIndex());
    const int m = std::max(0, month_->currentIndex()) + 1;
    // max(0, ...) turns an index of -1 (empty list or no selection) into the first item. If
    // makeDate still yields nothing, a default CalendarDate comes back.
    const int d = dayWithinMonth(y, m, std::max(0, day_->currentIndex()) + 1);
    return makeDate(y, m, d).value_or(CalendarDate{});
}

void DateLists::keepDayInMonth() {
    const int y = kFirstCalendarYear + std::max(0, year_->currentIndex());
    const int m = std::max(0, month_->currentIndex()) + 1;
    const int last = daysInMonth(y, m);
    // Example: February 2023 with day index 30 (the 31st) gives last 28 and index 27. That change
    // re-enters this method through the connection and stops, since the day now fits.
    if (day_->currentIndex() + 1 > last) {
        day_->setCurrentIndex(last - 1);
    }
}

}  // namespace ledgerly
