#pragma once
// CReminder: the window of a reminder document. It shows the calendar of the shown period (day,
// week, month or year), the reminders of that period below it and the to-do list beside it,
// and moves through the periods. The reminder, to-do, alarm, preferences and find commands live
// in reminder_view_entry.cpp; the print commands in reminder_view_print.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view.h"
#include "reminders/calendar_layout.h"
#include "reminders/reminder_alarms.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_record.h"
#include "reminders/reminder_table.h"
#include "store/alarm_watchers.h"

namespace ledgerly {

class CCalendarListBox;
class CReminderListBox;
class CToDoListBox;
class ToDoList;
class ReminderForm;

class CReminder : public View, public AlarmWatcher {
    Q_OBJECT
public:
    static constexpr int kWidth = 495;
    static constexpr int kHeight = 400;
    // Reminders listed per frame of the busy cursor.
    static constexpr long kBusyStep = 5;

    explicit CReminder(Document* document, QWidget* parent = nullptr);
    ~CReminder() override;

    void onInitialUpdate() override;
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;
    void onActivateView(bool active) override;
    QString helpTopic() const override { return QStringLiteral("reminders"); }

    // Builds the layout of the current Show By mode for the shown date and refills the
    // reminders list.
    void rebuild();
    // Refills the reminders list for the calendar as it is (and marks its cells again).
    void fillReminderList();
    // Publishes the counts and shows or hides the buttons that need items. Opens no file.
    void refreshCounts();

    ShowBy showBy() const { return showBy_; }
    void setShowBy(ShowBy mode);  // rebuilds
    const DateTime& shownDate() const { return shown_; }
    void setShownDate(const DateTime& when) { shown_ = when; }
    // The date and hour of the selected calendar cell; the shown date when none is selected.
    DateTime selectedCellDate() const;
    const CalendarLayout& calendar() const;
    int startHour() const { return startHour_; }
    const std::string& options() const { return options_; }
    // Changes the option string (start hour, show times...) in the view and the document.
    void setOptions(const std::string& options);

    // Previous, Next, Today.
    void movePeriod(int direction);
    void showToday();
    // What a click and a double-click on calendar cell index do.
    void calendarClicked(int index);
    void calendarDoubleClicked(int index);

    CReminderDoc* reminderDoc() const;
    // The reminder table of the working copy (null before the document names it).
    ReminderTable* reminderTable() const { return table_.get(); }
    ReminderForm* form() const { return form_; }
    CReminderListBox* reminderList() const;
    CToDoListBox* toDoList() const;
    CCalendarListBox* calendarBox() const;

    std::int32_t fileCount() const { return fileCount_; }
    std::int32_t visibleCount() const { return visibleCount_; }
    std::int32_t toDoCount() const { return toDoCount_; }
    const ReminderColors& colors() const { return colors_; }
    void setColors(const ReminderColors& colors);
    std::int16_t printFormat() const { return printFormat_; }
    std::int16_t printLayout() const { return printLayout_; }

    // The alarm check of the idle pass (reminder_view_entry.cpp).
    void checkAlarms() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepFrameSize();
    void closeWindow();
    void inform(const QString& text);

    // Reminders, to-do list, preferences and find (reminder_view_entry.cpp).
    void addReminder();
    void deleteReminder();
    void editReminder();
    void findReminders();
    // Add Reminder opened by double-clicking an hour cell of the day layout.
    void addReminderFromHourCell();
    void addToDo();
    void deleteToDo();
    void checkToDo();
    void editToDo();
    void preferences();
    // Runs change on the to-do items, shows them and selects the row it returns (-1: none).
    void changeToDo(const std::function<long(ToDoList&)>& change);
    // One alarm going off: chime, message, the alarm cleared, the day shown.
    void ringAlarm(std::int32_t recId);

    // Printing (reminder_view_print.cpp): the four formats, the "Print..." button in the last
    // format, Print and Print Preview, Set Printer Font.
    void printInFormat(int format);
    void printAgain();
    void print(bool preview);
    void setPrinterFont();

    ReminderForm* form_;
    std::unique_ptr<ReminderTable> table_;
    ShowBy showBy_ = ShowBy::Month;
    DateTime shown_;
    int startHour_ = 7;
    std::string options_ = CReminderDoc::kDefaultOptions;
    std::string findText_;
    ReminderRecord record_;  // the reminder being read, added, edited or checked
    bool addFromHourCell_ = false;
    std::int16_t printFormat_ = 2;
    std::int16_t printLayout_ = ReminderDocHeader::kLayoutA;
    ReminderColors colors_;
    std::int32_t fileCount_ = 0;
    std::int32_t visibleCount_ = 0;
    std::int32_t toDoCount_ = 0;
    // The last repeat request of the Add Reminder dialog.
    std::int16_t repeatKind_ = 0;
    std::optional<DateTime> repeatUntil_;
    // The start of the reminder of every list row, for the calendar click (nullopt: no date).
    std::vector<std::optional<DateTime>> rowStarts_;
    // The alarm times of the pending alarms, read once.
    AlarmSchedule alarms_;
    bool registered_ = false;
    bool resizing_ = false;
};

}  // namespace ledgerly
