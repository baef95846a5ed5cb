// Times the reminder window over a table of many reminders (100,000: about 25 years of busy
// days): opening the saved document with its window and first month, each Show By mode, and
// Next, Previous and Today in the month and year layouts, each with its list fill. Headless,
// with the clock fixed in the middle of the years. Each case runs several times; one line per
// case with the median, the best and the first run:
//   case=reminder_show_by_year n=100000 listed=4000 ms=20 min_ms=18 first_ms=25
// Usage: reminder_bench [reminders] [runs]   (default 100000 7)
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
#include "reminders/reminder_doc.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_table.h"
#include "reminders/reminder_view.h"

using namespace ledgerly;

namespace {

struct Window {
    CReminderDoc* doc = nullptr;
    ChildFrame* frame = nullptr;
    CReminder* view = nullptr;

    ~Window() {
        delete frame;
        delete doc;
    }
};

void open(Window& w, const std::string& path) {
    w.doc = new CReminderDoc;
    if (!w.doc->onOpenDocument(QString::fromStdString(path))) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(1);
    }
    w.frame = new ChildFrame;
    w.view = new CReminder(w.doc);
    w.frame->setView(w.view);
    w.frame->show();
    w.view->onInitialUpdate();
}

void report(const char* name, int n, int listed, std::vector<long long> ms) {
    const long long first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s n=%d listed=%d ms=%lld min_ms=%lld first_ms=%lld\n", name, n, listed,
                ms[ms.size() / 2], ms.front(), first);
    std::fflush(stdout);
}

long long timed(const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    step();
    QApplication::processEvents();
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    ScopedMessageAnswer answer(MessageBox::IdOk);

    const std::string dir = std::filesystem::temp_directory_path() / "reminder_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/big.rem";
    const CalendarDate first = *makeDate(2010, 1, 1);
    const int days = 25 * 365;
    {
        CReminderDoc doc;
        std::uint16_t counter = 0;
        if (!doc.newDocumentFiles(counter, 300).ok()) {
            return 1;
        }
        ReminderTable table(doc.workingTablePath());
        int i = 0;
        ReminderRecord r;
        const FileStatus st = table.table().appendEach([&](ListRecord& row) {
            if (i == n) {
                return false;
            }
            // Spread over the days in a scattered order, so record order is not date order.
            const int day = static_cast<int>((static_cast<long long>(i) * 7919) % days);
            r.text = "Reminder number " + std::to_string(i) + " with a few words of text";
            r.start = makeDateTime(addDays(first, day), 8 + i % 10, (i % 4) * 15);
            r.endMinutes = r.start.minutes + 45;
            r.alarm = i % 3 == 0 ? std::optional<DateTime>(r.start) : std::nullopt;
            r.recId = ++i;
            ReminderTable::writeRecord(row, r);
            row.assignInt(ReminderTable::RECID, r.recId);
            return true;
        });
        if (!st.ok() || !doc.saveDocumentFiles(path).ok()) {
            std::fprintf(stderr, "cannot build the table: %s\n", st.message.c_str());
            return 1;
        }
    }
    setLocalClock([] { return makeDateTime(*makeDate(2022, 6, 15), 10, 30); });

    std::vector<long long> ms;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        Window w;
        ms.push_back(timed([&] { open(w, path); }));
        listed = w.view->visibleCount();
    }
    report("reminder_open", n, listed, ms);

    Window w;
    open(w, path);
    const struct {
        const char* name;
        ShowBy mode;
    } modes[] = {{"reminder_show_by_day", ShowBy::Day},
                 {"reminder_show_by_week", ShowBy::Week},
                 {"reminder_show_by_year", ShowBy::Year},
                 {"reminder_show_by_month", ShowBy::Month}};
    for (const auto& m : modes) {
        ms.clear();
        for (int run = 0; run < runs; ++run) {
            w.view->setShowBy(ShowBy::Day == m.mode ? ShowBy::Month : ShowBy::Day);
            ms.push_back(timed([&] { w.view->setShowBy(m.mode); }));
        }
        report(m.name, n, w.view->visibleCount(), ms);
    }
    for (ShowBy mode : {ShowBy::Month, ShowBy::Year}) {
        w.view->setShowBy(mode);
        const char* suffix = mode == ShowBy::Month ? "month" : "year";
        const struct {
            const char* name;
            int id;
        } steps[] = {{"next", 32795}, {"previous", 32794}, {"today", 32796}};
        for (const auto& s : steps) {
            ms.clear();
            for (int run = 0; run < runs; ++run) {
                ms.push_back(timed([&] { w.view->onCommand(s.id); }));
            }
            const std::string name = std::string("reminder_") + s.name + "_" + suffix;
            report(name.c_str(), n, w.view->visibleCount(), ms);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
