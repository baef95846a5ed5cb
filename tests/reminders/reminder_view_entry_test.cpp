// The reminder window's entry commands driven headless: real view and tables, a fixed clock, a
// recording sound service, message boxes answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "platform/sound_service.h"
#include "reminders/reminder_add_dlg.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_find_dlg.h"
#include "reminders/reminder_form.h"
#include "reminders/reminder_ids.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_prefs_dlg.h"
#include "reminders/reminder_repeat_dlg.h"
#include "reminders/reminder_todo.h"
#include "reminders/reminder_view.h"
#include "reminders/todo_item_dlg.h"
#include "store/list_fill.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "test_env.h"

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ledgerly {
namespace {

namespace ids = reminder_ids;

// Builds a DateTime from calendar parts; the hour and minute default to midnight.
DateTime at(int y, int m, int d, int h = 0, int mi = 0) {
    return makeDateTime(makeDate(y, m, d).value(), h, mi);
}

// Runs act on the first visible dialog of type D once the event loop shows it.
template <typename D>
void whenShown(std::function<void(D*)> act) {
    // The timer has no parent and polls every millisecond from whatever event loop is running.
    // This lets it reach a dialog that a command opened and is still waiting on.
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<D*>(w);
            if (dialog != nullptr && dialog->isVisible()) {
                // The timer is stopped before act runs. act may click a button that runs another
                // event loop, and a live timer would then call act again on the same visible
                // dialog.
                timer->stop();
                timer->deleteLater();
                act(dialog);
                return;
            }
        }
    });
    timer->start();
}

template <typename W>
W* child(QWidget* parent, int id) {
    // Controls are looked up by an object name equal to their numeric id; a missing one records a
    // failure and yields null.
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

void click(QWidget* parent, int id) {
    child<QPushButton>(parent, id)->click();
}

// Clicks the confirming button; a dialog that stays open (a check refused) is closed, so a
// refusal fails the test instead of hanging it.
void confirm(QDialog* dialog, int id = reminder_ids::Ok) {
    click(dialog, id);
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->reject();
    }
}

// Every call is appended to events. The message box answerer also writes "box" there, so a test
// can check the order of sound and box calls. playable decides what playLooped reports.
class RecordingSound : public SoundService {
public:
    bool playLooped(const QString& path) override {
        events << (playable ? "play " : "cannot play ") + QFileInfo(path).fileName();
        return playable;
    }
    void stop() override { events << "stop"; }
    void beep() override { events << "beep"; }

    bool playable = true;
    QStringList events;
};

class ReminderEntryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters, the overflow flag and the working-copy counter are global and reset here
        // so that no earlier test's values leak in.
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        // The clock reads the now field at each call, so a test moves time by assigning now.
        setLocalClock([this] { return now; });
        setSoundService(&sound);
        // Each box's text is recorded, "box" is logged in sequence with the sound calls, and reply
        // is returned as the user's answer.
        MessageBox::setAnswerer([this](const MessageBox::Request& r) {
            asked << r.text;
            sound.events << "box";
            return reply;
        });
        doc = new CReminderDoc;
        ASSERT_TRUE(doc->onNewDocument());
    }

    void TearDown() override {
        // The frame goes before the document the view was built on. The hooks are then cleared so
        // the next test starts without them.
        delete frame;
        delete doc;
        MessageBox::setAnswerer({});
        setSoundService(nullptr);
        setLocalClock({});
    }

    // Appends straight to the working table, ending 30 minutes after start. A record with an alarm
    // is also named in the header's alarm list, which the alarm tests below read and change.
    void add(const std::string& text, const DateTime& start, std::int32_t recId,
             std::optional<DateTime> alarm = std::nullopt) {
        ReminderRecord r;
        r.text = text;
        r.start = start;
        r.endMinutes = start.minutes + 30;
        r.recId = recId;
        r.alarm = alarm;
        ASSERT_TRUE(ReminderTable(doc->workingTablePath()).append(r).ok());
        if (alarm) {
            doc->header().alarmList.push_back(recId);
        }
    }

    void open() {
        frame = new ChildFrame;
        view = new CReminder(doc);
        frame->setView(view);
        frame->show();
        // Records added before open show up because the lists are filled here.
        view->onInitialUpdate();
    }

    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < view->reminderList()->count(); ++i) {
            out << view->reminderList()->itemText(i);
        }
        return out;
    }

    QStringList toDoLines() const {
        QStringList out;
        for (const ToDoItem& item : view->toDoList()->toDoItems()) {
            out << QString::fromStdString(item.text) + (toDoIsChecked(item.value) ? " [x]" : "");
        }
        return out;
    }

    // "id RDATE ADATE" of every record in date order.
    QStringList stored() {
        QStringList rows;
        ReminderTable(doc->workingTablePath()).enumerate("", [&](const ListRecord& row) {
            rows << QString::fromStdString(std::to_string(row.recId()) + " " +
                                           row.text(ReminderTable::RDATE) + " " +
                                           row.text(ReminderTable::ADATE));
            return true;
        });
        return rows;
    }

    // Selects the list row whose text contains text.
    void selectReminder(const QString& text) {
        // Picks the first row whose text contains the given text; if none does, it fails without
        // changing the selection.
        for (int i = 0; i < view->reminderList()->count(); ++i) {
            if (view->reminderList()->itemText(i).contains(text)) {
                view->reminderList()->setCurrentRow(i);
                return;
            }
        }
        ADD_FAILURE() << "no row with " << text.toStdString();
    }

    DateTime now = at(2150, 3, 4, 8, 0);  // a Wednesday
    RecordingSound sound;
    QStringList asked;
    // Boxes are answered OK unless a test sets another reply.
    int reply = MessageBox::IdOk;
    CReminderDoc* doc = nullptr;
    ChildFrame* frame = nullptr;
    CReminder* view = nullptr;
};

TEST_F(ReminderEntryViewTest, AddWithAlarmAndAWeeklyRepeat) {
    open();
    doc->setModified(false);
    // The add dialog is filled when the Add command opens it. The repeat dialog's handler is
    // registered before the Repeat button is clicked, so it is waiting when that nested dialog
    // appears.
    whenShown<CReminderAddDlg>([](CReminderAddDlg* d) {
        child<QPlainTextEdit>(d, ids::AddText)->setPlainText("Team meeting\nroom 4");
        child<QComboBox>(d, ids::FromHour)->setCurrentIndex(8);  // 9 AM
        child<QComboBox>(d, ids::ToHour)->setCurrentIndex(9);
        child<QCheckBox>(d, ids::SetAlarm)->setChecked(true);
        child<QLineEdit>(d, ids::Lead)->setText("15");
        whenShown<CReminderRepeatDlg>([](CReminderRepeatDlg* r) {
            child<QRadioButton>(r, ids::Weekly)->setChecked(true);
            child<QComboBox>(r, ids::DayList)->setCurrentIndex(17);  // 18 March
            confirm(r);
        });
        click(d, ids::RepeatButton);
        confirm(d);
    });
    // All three occurrences, on 4, 11 and 18 March, store 08:45, which is 09:00 less the 15-minute
    // lead. Only the first record, id 1, enters the alarm list, and ids 1 to 3 are used, so the
    // next is 4.
    view->onCommand(ids::Add);
    // No box may appear: any check the dialog refused would show up as asked text.
    EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(stored(),
              (QStringList{"1 2150030409001005 215003040845", "2 2150031109001005 215003040845",
                           "3 2150031809001005 215003040845"}));
    EXPECT_EQ(doc->header().alarmList, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(doc->nextRecordId(), 4);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_TRUE(lines()[0].contains("(A) Team meeting")) << lines()[0].toStdString();
}

TEST_F(ReminderEntryViewTest, EditKeepsTheIdentifierAndMovesTheAlarmToTheStart) {
    add("Dentist", at(2150, 3, 10, 10, 0), 7, at(2150, 3, 10, 9, 45));
    add("Other", at(2150, 3, 11, 10, 0), 8, at(2150, 3, 11, 9, 45));
    open();
    selectReminder("Dentist");
    whenShown<CReminderAddDlg>([](CReminderAddDlg* d) {
        // The stored alarm 09:45 is 15 minutes before the 10:00 start, yet the dialog offers a
        // lead of 0. Keeping it stores the alarm at the start time, 1000.
        EXPECT_EQ(child<QLineEdit>(d, ids::Lead)->text(), "0");
        EXPECT_TRUE(child<QCheckBox>(d, ids::SetAlarm)->isChecked());
        child<QPlainTextEdit>(d, ids::AddText)->setPlainText("Dentist, bring card");
        confirm(d);
    });
    view->onCommand(ids::Edit);
    // The To minute follows the From minute, as the dialog offers it.
    EXPECT_EQ(stored().first(), "7 2150031010001005 215003101000");
    // Editing removes 7 from the alarm list and appends it again, so it now follows 8.
    EXPECT_EQ(doc->header().alarmList, (std::vector<std::int32_t>{8, 7}));
    EXPECT_TRUE(lines().first().contains("(A) Dentist, bring card"));
}

TEST_F(ReminderEntryViewTest, DeleteAsksAndDropsThePendingAlarm) {
    add("Dentist", at(2150, 3, 10, 10, 0), 7, at(2150, 3, 10, 9, 45));
    add("Other", at(2150, 3, 11, 10, 0), 8);
    open();
    // Row -1 clears the selection, so Delete can only ask for one.
    view->reminderList()->setCurrentRow(-1);
    view->onCommand(ids::Delete);
    EXPECT_EQ(asked, QStringList{"Select an item to delete and try again."});

    selectReminder("Dentist");
    const QString line = lines().first();
    reply = MessageBox::IdNo;
    asked.clear();
    view->onCommand(ids::Delete);
    // The question quotes the selected list line exactly, newlines included.
    EXPECT_EQ(asked, QStringList{"Are you sure you want to delete \n" + line +
                                 "\nThis action is undoable."});
    // Answering No leaves both records.
    EXPECT_EQ(stored().size(), 2);

    reply = MessageBox::IdYes;
    view->onCommand(ids::Delete);
    EXPECT_EQ(stored(), QStringList{"8 2150031110001030 197001010000"});
    EXPECT_TRUE(doc->header().alarmList.empty());
    // Both the visible count and the file count drop to the one remaining record.
    EXPECT_EQ(view->visibleCount(), 1);
    EXPECT_EQ(view->fileCount(), 1);
}

TEST_F(ReminderEntryViewTest, AlarmsRingInTheirMinuteInListOrderOnce) {
    add("Second", at(2150, 3, 4, 10, 0), 1, at(2150, 3, 4, 9, 45));
    add("First", at(2150, 3, 4, 11, 0), 2, at(2150, 3, 4, 9, 45));
    add("Later", at(2150, 3, 4, 12, 0), 3, at(2150, 3, 4, 9, 46));
    // A list naming a reminder again and again (a damaged or hand-made file) rings it once.
    doc->header().alarmList = {2, 2, 1, 2, 3, 1, 2};
    open();
    doc->setModified(false);
    // The Year layout is set so that the switch to the Day layout on ringing can be seen.
    view->setShowBy(ShowBy::Year);

    now = at(2150, 3, 4, 9, 44);
    view->checkAlarms();
    EXPECT_TRUE(asked.isEmpty());

    now = at(2150, 3, 4, 9, 45);
    view->checkAlarms();
    // The second check in the same minute rings nothing: each ringing id leaves the list.
    view->checkAlarms();
    // Ring order follows the alarm list's first mentions, 2 before 1, not start time.
    EXPECT_EQ(asked, (QStringList{
                         "Reminder: Wednesday, March 04, 2150 @ 11: 0 AM\n\nFirst",
                         "Reminder: Wednesday, March 04, 2150 @ 10: 0 AM\n\nSecond",
                     }));
    EXPECT_EQ(sound.events,
              (QStringList{"play chimes.wav", "box", "stop", "play chimes.wav", "box", "stop"}));
    EXPECT_EQ(doc->header().alarmList, (std::vector<std::int32_t>{3}));
    // Ringing changes the header and the table yet does not mark the document modified.
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(view->showBy(), ShowBy::Day);
    EXPECT_EQ(view->shownDate(), now);
    // A rung alarm is cleared in the table back to the 1970 text, and the (A) mark leaves its
    // line.
    EXPECT_EQ(stored()[0], "1 2150030410001030 197001010000");
    EXPECT_FALSE(lines().join("").contains("(A) First"));
    EXPECT_TRUE(lines().join("").contains("(A) Later"));

    // 9:46 passes unseen; the clock going back later rings nothing either.
    asked.clear();
    // An alarm rings only in its own minute, so one whose minute the checks skip stays pending
    // without ringing.
    now = at(2150, 3, 4, 9, 47);
    view->checkAlarms();
    now = at(2150, 3, 4, 9, 45);
    view->checkAlarms();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(doc->header().alarmList, (std::vector<std::int32_t>{3}));
}

TEST_F(ReminderEntryViewTest, OpenedAfterTheAlarmMinuteNeverRingsAndKeepsItsMark) {
    add("Dentist", at(2150, 3, 4, 10, 0), 1, at(2150, 3, 4, 7, 45));
    open();
    view->checkAlarms();
    // The alarm is checked by its full date and minute, not just the time of day.
    now = at(2150, 3, 5, 7, 45);  // the same time a day later is not the alarm's minute
    view->checkAlarms();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(doc->header().alarmList, (std::vector<std::int32_t>{1}));
    view->showToday();
    // Month layout on today's date brings the Dentist line into the list to show the (A) mark is
    // kept.
    view->setShowBy(ShowBy::Month);
    EXPECT_TRUE(lines().join("").contains("(A) Dentist"));
}

TEST_F(ReminderEntryViewTest, MissingChimeBeepsOnceAndTheBoxStillShows) {
    add("Dentist", at(2150, 3, 4, 10, 0), 1, at(2150, 3, 4, 9, 5));
    open();
    sound.playable = false;
    now = at(2150, 3, 4, 9, 5);
    view->checkAlarms();
    // When the chime cannot play there is one beep instead; the box still shows and stop is still
    // called after it.
    EXPECT_EQ(sound.events, (QStringList{"cannot play chimes.wav", "beep", "box", "stop"}));
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(ReminderEntryViewTest, ToDoListAddCheckEditDelete) {
    open();
    auto addTask = [&](int priority, const QString& task) {
        whenShown<CToDoItemDlg>([=](CToDoItemDlg* d) {
            child<QLineEdit>(d, ids::Task)->setText(task);
            // Priority p sits at combo index p - 1.
            child<QComboBox>(d, ids::Priority)->setCurrentIndex(priority - 1);
            confirm(d);
        });
        view->onCommand(ids::ToDoAdd);
    };
    addTask(3, "Call bank");
    addTask(3, "Buy milk");
    addTask(1, "Pay rent");
    // Items order by priority, then by text within a priority.
    EXPECT_EQ(toDoLines(), (QStringList{"1  Pay rent", "3  Buy milk", "3  Call bank"}));
    EXPECT_TRUE(doc->isModified());

    view->toDoList()->setCurrentRow(2);
    view->onCommand(ids::ToDoCheck);
    EXPECT_EQ(toDoLines()[2], "3  Call bank [x]");
    view->onCommand(ids::ToDoCheck);
    EXPECT_EQ(toDoLines()[2], "3  Call bank");
    // A third toggle leaves Call bank checked again before it is edited.
    view->onCommand(ids::ToDoCheck);

    view->toDoList()->setCurrentRow(2);
    whenShown<CToDoItemDlg>([](CToDoItemDlg* d) {
        EXPECT_EQ(child<QComboBox>(d, ids::Priority)->currentText(), "3");
        EXPECT_EQ(child<QLineEdit>(d, ids::Task)->text(), "Call bank");
        child<QLineEdit>(d, ids::Task)->setText("Ask bank");
        confirm(d);
    });
    // The double-click is emitted from inside an invoked call, and processEvents lets the pending
    // work run before the lines are read.
    QMetaObject::invokeMethod(view->toDoList(), [this] {
        emit view->toDoList()->doubleClicked(view->toDoList()->model()->index(2, 0));
    });
    QApplication::processEvents();
    // The renamed item sorts before Buy milk and comes back without its check.
    EXPECT_EQ(toDoLines(), (QStringList{"1  Pay rent", "3  Ask bank", "3  Buy milk"}));

    // Saved through the document's source, in list order with their values.
    EXPECT_EQ(view->toDoList()->toDoItems()[1].value, 3);
    for (int i = 0; i < 3; ++i) {
        view->toDoList()->setCurrentRow(0);
        view->onCommand(ids::ToDoDelete);
    }
    EXPECT_TRUE(toDoLines().isEmpty());
    // With the list empty, the check button is hidden.
    EXPECT_TRUE(view->form()->button(ids::ToDoCheckButton)->isHidden());
}

TEST_F(ReminderEntryViewTest, PreferencesChangeStartHourAndTimes) {
    add("Dentist", at(2150, 3, 10, 10, 0), 7);
    open();
    doc->setModified(false);
    whenShown<CReminderPrefsDlg>([](CReminderPrefsDlg* d) {
        // Index 8 gives start hour 9, the value checked through startHour below.
        child<QComboBox>(d, ids::StartHour)->setCurrentIndex(8);  // 9
        child<QRadioButton>(d, ids::ShowTimeNo)->setChecked(true);
        confirm(d);
    });
    view->onCommand(ids::Preferences);
    EXPECT_EQ(doc->optionString(), " 910000000");
    EXPECT_EQ(view->startHour(), 9);
    EXPECT_TRUE(doc->isModified());
    // With times turned off, the line shows only the day and the text.
    EXPECT_EQ(lines(), QStringList{"Tue 10\t Dentist"});
}

TEST_F(ReminderEntryViewTest, FindShowsTheChosenReminderInTheDayLayout) {
    add("Dentist", at(2161, 7, 10, 10, 0), 7);
    add("Team meeting", at(2150, 4, 2, 10, 0), 8);
    open();
    whenShown<CReminderFindDlg>([](CReminderFindDlg* d) {
        // The search text is upper case and the record text is mixed case, yet exactly one match
        // is required.
        child<QLineEdit>(d, ids::FindText)->setText("DENT");
        click(d, ids::Ok);
        auto* results = child<RecordListBox>(d, ids::FindResults);
        if (results->count() != 1) {
            ADD_FAILURE() << results->count() << " found";
            d->reject();
            return;
        }
        // Double-clicking the result ends the dialog and moves the view to that reminder's day.
        emit results->doubleClicked(results->model()->index(0, 0));
    });
    view->onCommand(ids::Find);
    EXPECT_EQ(view->showBy(), ShowBy::Day);
    EXPECT_EQ(view->shownDate(), at(2161, 7, 10, 10, 0));
    EXPECT_EQ(lines().size(), 1);
}

// Every change of an opened calendar goes to its working copy, made by the change itself: the
// calendar's files keep their bytes until Save.
TEST_F(ReminderEntryViewTest, EveryChangeOfAnOpenedCalendarLeavesItsFilesAloneUntilSave) {
    add("Dentist", at(2150, 3, 4, 10, 0), 1, at(2150, 3, 4, 9, 45));
    add("Other", at(2150, 3, 4, 11, 0), 2);
    // The calendar is saved under a fresh directory so that its files can be compared byte for
    // byte.
    const std::string dir = test::freshDir("SharedCalendar");
    const std::string path = dir + "/R.REM";
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    // Maps each file name in the directory to its whole content.
    auto files = [&dir] {
        std::map<std::string, std::string> bytes;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            bytes[e.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    };
    const auto saved = files();
    // Each change starts from a fresh document opened from the saved path, which is shared again
    // until something changes it.
    auto reopen = [&] {
        delete frame;
        frame = nullptr;
        delete doc;
        doc = new CReminderDoc;
        ASSERT_TRUE(doc->onOpenDocument(QString::fromStdString(path)));
        open();
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"add with a repeat",
         [&] {
             whenShown<CReminderAddDlg>([](CReminderAddDlg* d) {
                 child<QPlainTextEdit>(d, ids::AddText)->setPlainText("Walk");
                 whenShown<CReminderRepeatDlg>([](CReminderRepeatDlg* r) {
                     child<QRadioButton>(r, ids::Weekly)->setChecked(true);
                     child<QComboBox>(r, ids::DayList)->setCurrentIndex(17);
                     confirm(r);
                 });
                 click(d, ids::RepeatButton);
                 confirm(d);
             });
             view->onCommand(ids::Add);
         }},
        {"edit",
         [&] {
             selectReminder("Other");
             whenShown<CReminderAddDlg>([](CReminderAddDlg* d) {
                 child<QPlainTextEdit>(d, ids::AddText)->setPlainText("Changed");
                 confirm(d);
             });
             view->onCommand(ids::Edit);
         }},
        {"delete",
         [&] {
             selectReminder("Other");
             reply = MessageBox::IdYes;
             view->onCommand(ids::Delete);
             // The reply goes back to OK so that boxes from later steps are not answered Yes.
             reply = MessageBox::IdOk;
         }},
        {"alarm", [&] {
             now = at(2150, 3, 4, 9, 45);
             view->checkAlarms();
             // The clock returns to 08:00, the fixture's starting time.
             now = at(2150, 3, 4, 8, 0);
         }}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        reopen();
        ASSERT_TRUE(doc->isShared());
        const QStringList before = lines();
        change();
        // The change itself moved the document off its shared state onto a working copy.
        EXPECT_FALSE(doc->isShared());
        EXPECT_NE(lines(), before);
        // After every kind of change the saved files are still byte for byte what was saved.
        EXPECT_TRUE(files() == saved);
    }
    ASSERT_TRUE(doc->onSaveDocument(QString::fromStdString(path)));
    // Only the final save writes the changes into the calendar's files.
    EXPECT_TRUE(files() != saved);
}

}  // namespace
}  // namespace ledgerly
