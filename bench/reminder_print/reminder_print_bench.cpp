// Times printing a busy month of reminders (n a day, 50 by default, in November 2026 and the
// weeks around it) into a PDF, in every format and layout with small calendars, the way
// --print-to does: opening the document, reading each page's reminders from the table and
// writing the PDF. Prints one line per case:
//   case=reminder_print_monthly_1144 n=50 ms=120
// The PDFs stay in the folder given as the second argument (default: a temporary folder).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "reminders/reminder_doc.h"
#include "reminders/reminder_printing.h"
#include "reminders/reminder_table.h"

using namespace ledgerly;
using namespace std::chrono;

namespace {

constexpr year_month_day kShown = 2026y / November / 18;

bool makeDocument(const std::string& path, int perDay, int format, int layout) {
    CReminderDoc doc;
    std::uint16_t counter = 0;
    if (!doc.newDocumentFiles(counter, 300).ok()) {
        return false;
    }
    doc.setOptionString("0711000000");
    doc.header().printFormat = static_cast<std::int16_t>(format);
    doc.header().printLayout = static_cast<std::int16_t>(layout);
    for (int i = 1; i <= 9; ++i) {
        doc.header().toDoItems.push_back(
            {i, std::to_string(i) + "  Task number " + std::to_string(i)});
    }
    ReminderTable table(doc.workingTablePath());
    std::int32_t id = 1;
    for (CalendarDate day = addDays(2026y / October / 25, 0); day <= 2026y / December / 5;
         day = addDays(day, 1)) {
        for (int i = 0; i < perDay; ++i) {
            ReminderRecord r;
            r.text = "Reminder " + std::to_string(i + 1) + " of a busy day, with some words";
            r.start = makeDateTime(day, 7 + (i * 15) / 60 % 17, (i * 15) % 60);
            r.endMinutes = r.start.minutes + 15;
            r.recId = id++;
            if (!table.append(r).ok()) {
                return false;
            }
        }
    }
    const bool saved = doc.saveDocumentFiles(path).ok();
    doc.releaseWorkingCopy();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int perDay = argc > 1 ? std::atoi(argv[1]) : 50;
    QTemporaryDir temp;
    const QString dir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    QDir().mkpath(dir);
    setLocalClock([] { return makeDateTime(kShown, 9, 0); });
    const char* const formats[] = {"daily", "weekly", "monthly", "yearly"};
    for (int format = 0; format < 4; ++format) {
        for (const int layout : {1144, 1145}) {
            const std::string name =
                std::string("reminder_print_") + formats[format] + "_" + std::to_string(layout);
            const QString doc = dir + "/" + QString::fromStdString(name) + ".rem";
            if (!makeDocument(doc.toStdString(), perDay, format, layout)) {
                std::fprintf(stderr, "cannot make %s\n", qPrintable(doc));
                return 1;
            }
            QElapsedTimer timer;
            timer.start();
            QString error;
            const QString pdf = dir + "/" + QString::fromStdString(name) + ".pdf";
            if (!printReminderDocumentToPdf(doc, pdf, error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            std::printf("case=%s n=%d ms=%lld\n", name.c_str(), perDay,
                        static_cast<long long>(timer.elapsed()));
            std::fflush(stdout);
        }
    }
    return 0;
}
