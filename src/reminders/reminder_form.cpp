/*
 * Lays out the reminders window at fixed pixel positions on a grey background: calendar with
 * weekday header, navigation and Show By list, to-do list with its buttons, reminder list, and a
 * bottom row of buttons. Every control gets its number from reminder_ids as its object name.
 * button() finds a push button by that number, so callers wire up buttons without keeping
 * pointers.
 */
#include "reminders/reminder_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "reminders/calendar_list_box.h"
#include "reminders/reminder_ids.h"
#include "reminders/reminder_list_box.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

template <typename W>
W* named(W* widget, int id, const QString& accessible = QString()) {
    // The object name is the decimal id, which is what button() looks up.
    widget->setObjectName(QString::number(id));
    // An empty accessible text leaves the widget's default accessible name in place.
    if (!accessible.isEmpty()) {
        widget->setAccessibleName(accessible);
    }
    return widget;
}

}  // namespace

// Positions in pixels of a view inside the 495 x 400 window.
ReminderForm::ReminderForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(ids::Form));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The grey is set on the palette and autoFillBackground is on, so the window paints it instead
    // of the style's background.
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // A screen reader reads the group boxes by their captions, the shown period.
    calendarGroup_ = named(new QGroupBox(this), ids::CalendarGroup);
    calendarGroup_->setGeometry(6, 2, 300, 196);
    weekdayHeader_ = named(new QLabel(QStringLiteral("  S    M     T     W    Th    F    S"), this),
                           ids::WeekdayHeader);
    calendar_ = named(new CCalendarListBox(this), ids::Calendar, QStringLiteral("Calendar"));
    // Seven columns of 40 and six rows of 24 pixels; the header's letters sit over them.
    calendar_->setGeometry(13, 38, 280, 150);
    weekdayHeader_->setGeometry(13, 20, 280, 16);
    // The header's own text is cleared and replaced by one child label per column. Each letter
    // sits at d * 40 + 2 (S at 2, M at 42 ... the last S at 242) inside the 40-pixel columns. One
    // string of spaces could not line up with them.
    weekdayHeader_->setText(QString());
    for (int d = 0; d < 7; ++d) {
        static const char* kLetters[] = {"S", "M", "T", "W", "Th", "F", "S"};
        auto* letter = new QLabel(QString::fromLatin1(kLetters[d]), weekdayHeader_);
        letter->setGeometry(d * 40 + 2, 0, 38, 16);
    }
    // The accessible name keeps the whole weekday line, so the header is read as one unit while
    // its text is empty.
    weekdayHeader_->setAccessibleName(QStringLiteral("  S    M     T     W    Th    F    S"));

    auto* prev = named(new QPushButton(QStringLiteral("<<"), this), ids::PreviousButton,
                       QStringLiteral("Previous"));
    auto* today = named(new QPushButton(QStringLiteral("Today"), this), ids::TodayButton);
    auto* next = named(new QPushButton(QStringLiteral(" >>"), this), ids::NextButton,
                       QStringLiteral("Next"));
    prev->setGeometry(6, 202, 40, 24);
    today->setGeometry(48, 202, 56, 24);
    next->setGeometry(106, 202, 40, 24);
    auto* showByLabel = new QLabel(QStringLiteral("Show By:"), this);
    showByLabel->setGeometry(156, 206, 56, 18);
    showBy_ = named(new QComboBox(this), ids::ShowByCombo, QStringLiteral("Show By:"));
    showBy_->addItems({QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month"),
                       QStringLiteral("Year")});
    showBy_->setGeometry(214, 202, 92, 24);
    // The buddy lets the label's text introduce the list.
    showByLabel->setBuddy(showBy_);

    auto* toDoGroup = new QGroupBox(QStringLiteral("To Do List"), this);
    toDoGroup->setGeometry(312, 2, 170, 196);
    toDo_ = named(new CToDoListBox(this), ids::ToDoList, QStringLiteral("To Do List"));
    toDo_->setGeometry(319, 20, 156, 170);
    auto* toDoDelete = named(new QPushButton(QStringLiteral("Delete"), this), ids::ToDoDeleteButton,
                             QStringLiteral("Delete task"));
    auto* toDoCheck = named(new QPushButton(QStringLiteral("Check"), this), ids::ToDoCheckButton);
    auto* toDoAdd = named(new QPushButton(QStringLiteral("Add..."), this), ids::ToDoAddButton,
                          QStringLiteral("Add task"));
    toDoDelete->setGeometry(312, 202, 54, 24);
    toDoCheck->setGeometry(370, 202, 54, 24);
    toDoAdd->setGeometry(428, 202, 54, 24);

    reminderGroup_ = named(new QGroupBox(this), ids::ReminderGroup);
    reminderGroup_->setGeometry(6, 228, 476, 104);
    reminders_ = named(new CReminderListBox(this), ids::ReminderList, QStringLiteral("Reminders"));
    reminders_->setGeometry(13, 246, 462, 80);

    struct Button {
        int id;
        const char* text;
        const char* accessible;
    };
    const Button buttons[] = {{ids::DeleteButton, "Delete", "Delete reminder"},
                              {ids::FindButton, "Find...", nullptr},
                              {ids::PrintButton, "Print...", nullptr},
                              {ids::AddButton, "Add...", "Add reminder"},
                              {ids::CloseButton, "Close Window", nullptr}};
    int x = 6;
    for (const Button& b : buttons) {
        auto* button =
            named(new QPushButton(QString::fromLatin1(b.text), this), b.id,
                  b.accessible != nullptr ? QString::fromLatin1(b.accessible) : QString());
        // The row starts at 6 with gaps of 6: Delete at 6, Find at 100, Print at 194, Add at 288,
        // and Close, 100 wide, at 382. Close ends at 482, the right edge of the reminder group (6
        // + 476).
        const int w = b.id == ids::CloseButton ? 100 : 88;
        button->setGeometry(x, 336, w, 24);
        button->setAutoDefault(false);
        x += w + 6;
    }
    // This loop also covers the navigation and to-do buttons, so no push button in the form
    // becomes the default when it gets focus.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
    }
}

QPushButton* ReminderForm::button(int id) const {
    // Returns null when no push button carries that number.
    return findChild<QPushButton*>(QString::number(id));
}

}  // namespace ledgerly
