// Times the work behind reminder entry, alarms and find:
//   alarm_idle_pass   one idle pass of a reminder window with many pending alarms, none due
//                     (the cost of every pass while the program is idle), and the share of one
//                     core it takes at the idle driver's rate of four passes a second;
//   alarm_first_pass  the first pass after the alarm list changed (each alarm read once);
//   repeat_daily      a daily repeat over ten years appended to the table;
//   find_text         a find over a table of many reminders (about 1% of them match).
// One line per case, the median of several runs:
//   case=alarm_idle_pass n=1000 ms=0.004 core_percent=0.002
// Usage: reminder_entry_bench [pending alarms] [reminders to search] [runs]
//        (default 1000 100000 7)
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "reminders/reminder_entries.h"
#include "reminders/reminder_find.h"
#include "reminders/reminder_view.h"
#include "store/record_list_box.h"

using namespace ledgerly;

namespace {

double medianMs(const std::function<void()>& step, int runs, int repeat = 1) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < repeat; ++i) {
            step();
        }
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6 / repeat);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A new document whose table holds n reminders spread over 25 years from 2010, every
// alarmEvery-th with an alarm in the pending list (none due at the bench's clock).
CReminderDoc* buildDocument(int n, int alarmEvery) {
    auto* doc = new CReminderDoc;
    if (!doc->onNewDocument()) {
        std::fprintf(stderr, "cannot make a document\n");
        std::exit(1);
    }
    ReminderTable table(doc->workingTablePath());
    const CalendarDate first = *makeDate(2010, 1, 1);
    int i = 0;
    ReminderRecord r;
    const FileStatus st = table.table().appendEach([&](ListRecord& row) {
        if (i == n) {
            return false;
        }
        const int day = static_cast<int>((static_cast<long long>(i) * 7919) % (25 * 365));
        r.text = (i % 100 == 0 ? "Board MEETING number " : "Reminder number ") + std::to_string(i) +
                 " with a few words of text";
        r.start = makeDateTime(addDays(first, day), 8 + i % 10, (i % 4) * 15);
        r.endMinutes = r.start.minutes + 45;
        r.alarm =
            alarmEvery > 0 && i % alarmEvery == 0 ? std::optional<DateTime>(r.start) : std::nullopt;
        r.recId = ++i;
        ReminderTable::writeRecord(row, r);
        row.assignInt(ReminderTable::RECID, r.recId);
        if (r.alarm) {
            doc->header().alarmList.push_back(r.recId);
        }
        return true;
    });
    if (!st.ok()) {
        std::fprintf(stderr, "cannot build the table: %s\n", st.message.c_str());
        std::exit(1);
    }
    return doc;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int alarms = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int reminders = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    ScopedMessageAnswer answer(MessageBox::IdOk);
    setLocalClock([] { return makeDateTime(*makeDate(2040, 6, 15), 10, 30); });

    {
        CReminderDoc* doc = buildDocument(alarms, 1);
        auto* frame = new ChildFrame;
        auto* view = new CReminder(doc);
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
        const double first = medianMs(
            [&] {
                doc->header().alarmList.push_back(0);  // a change of the list
                doc->header().alarmList.pop_back();
                view->checkAlarms();
            },
            1);
        std::printf("case=alarm_first_pass n=%d ms=%.3f\n", alarms, first);
        // Passes within one minute, then passes that each see a new minute.
        const double idle = medianMs([&] { view->checkAlarms(); }, runs, 1000);
        int minute = 0;
        const double newMinute = medianMs(
            [&] {
                setLocalClock(
                    [m = ++minute] { return makeDateTime(*makeDate(2040, 6, 15), 11, m % 60); });
                view->checkAlarms();
            },
            runs, 50);
        // Four passes a second, one of every 240 in a new minute: milliseconds per second of
        // idle time, as a share of one core.
        const double percent = (idle + newMinute / 240) * 4 / 1000 * 100;
        std::printf("case=alarm_idle_pass n=%d ms=%.4f new_minute_ms=%.4f core_percent=%.5f\n",
                    alarms, idle, newMinute, percent);
        delete frame;
        delete doc;
        setLocalClock([] { return makeDateTime(*makeDate(2040, 6, 15), 10, 30); });
    }
    {
        CReminderDoc* doc = buildDocument(0, 0);
        ReminderTable table(doc->workingTablePath());
        ReminderEntries entries(*doc, table);
        ReminderRecord first;
        first.text = "Water the plants";
        first.start = makeDateTime(*makeDate(2030, 1, 1), 8, 0);
        first.endMinutes = 8 * 60 + 15;
        std::size_t added = 0;
        const double ms = medianMs(
            [&] {
                entries.addRepeats(first, RepeatKind::Daily,
                                   makeDateTime(*makeDate(2039, 12, 31), 8, 0), &added);
            },
            1);
        std::printf("case=repeat_daily n=%zu ms=%.1f\n", added, ms);
        delete doc;
    }
    {
        CReminderDoc* doc = buildDocument(reminders, 0);
        ReminderTable table(doc->workingTablePath());
        std::vector<ListItem> found;
        const double ms = medianMs(
            [&] {
                bool overflow = false;
                ListFill fill(false, RecordListBox::kDefaultCapacity, overflow);
                findReminders(table, "MEETING", "0711000000", fill, found);
            },
            runs);
        std::printf("case=find_text n=%d found=%zu ms=%.1f\n", reminders, found.size(), ms);
        delete doc;
    }
    return 0;
}
