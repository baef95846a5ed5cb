// Golden files of every printout: each case prints a small fixture on recorded pages and
// compares the dump of the drawing calls with tests/data/print/<case>.ref, character for
// character. Usage:
//
//   print_golden CASE REF_DIR [OUT_DIR]   compare one case; on a difference the output is
//                                         written to OUT_DIR/CASE.out and the first differing
//                                         lines are shown
//   print_golden --list                   the names of the cases
//   print_golden --check REF_DIR          every case has its .ref and every .ref its case
//   print_golden --update REF_DIR         write every .ref again (scripts/update_print_refs.sh)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "glossary/glossary_printout.h"
#include "phones/phone_printout.h"
#include "platform/print/print_job.h"
#include "print_dump.h"
#include "reminders/reminder_printout.h"
#include "text/text_printout.h"

namespace ledgerly::golden {

namespace {

using namespace std::chrono;

// Every case prints with this moment as the clock's reading: header times never change.
const ClockReading kPrinted{makeDateTime(*makeDate(2150, 3, 4), 9, 45), 30};

// The sheet size in inches given to the recording sink; the default is a portrait sheet of 8 by
// 10.5.
struct Page {
    double widthInches = 8.0;
    double heightInches = 10.5;
    bool landscape = false;
};

// Prints onto a fresh recording sink. A failed job returns its error text as the dump, so the case
// fails as an ordinary difference from its .ref.
QString run(Printable& printable, const Page& page = {}) {
    RecordingPageSink sink(300, page.widthInches, page.heightInches, page.landscape);
    PrintInfo info;
    const PrintResult result = runPrintJob(printable, sink, info);
    if (!result.ok()) {
        return QStringLiteral("print failed: ") + result.error() + QLatin1Char('\n');
    }
    return dumpPages(sink);
}

// --- telephone directory ---

PhoneEntry person(const char* first, const char* last, const char* home, const char* work = "",
                  const char* fax = "") {
    PhoneEntry e;
    e.firstName = first;
    e.lastName = last;
    e.homePhone = home;
    e.workPhone = work;
    e.fax = fax;
    // Set last, after all three numbers, so that countPhones sees them.
    e.numPhone = e.countPhones();
    return e;
}

// Six people in surname order with three, two, one or no numbers, addresses split by CR LF, and an
// ampersand in one company name.
std::vector<PhoneEntry> directory() {
    std::vector<PhoneEntry> entries = {
        person("Ann", "Abbot", "555-0101", "555-0102", "555-0103"),
        person("Al", "Archer", "555-0111"),
        person("Bea", "Baker", "", "555-0121"),
        person("Carl", "Cruz", "555-0131", "", "555-0133"),
        person("Dora", "Dunn", ""),
        person("Eli", "Evans", "555-0151", "555-0152"),
    };
    entries[0].company = "Acme Tools";
    entries[0].homeAddress = "12 Elm Street\r\nSpringfield";
    entries[0].businessAddress = "Acme Tools\r\n1 Industrial Way";
    entries[2].homeAddress = "7 Oak Lane";
    entries[3].company = "Cruz & Sons";
    entries[3].notes = "Call after noon";
    return entries;
}

PhonePrintSettings phoneSettings(int mode) {
    PhonePrintSettings s;
    s.header.printMode = static_cast<std::int16_t>(mode);
    s.options = "0100000000";
    s.printerFont = FontDesc{.height = -60, .faceName = QStringLiteral("Arial")};
    s.returnAddressFont = FontDesc{.height = -40, .faceName = QStringLiteral("Arial")};
    s.entries = directory();
    // One display name per entry, surname first, in the same order as the entries.
    for (const PhoneEntry& e : s.entries) {
        s.names.push_back(QString::fromStdString(e.lastName + " " + e.firstName));
    }
    s.documentName = QStringLiteral("/home/user/friends.phn");
    s.now = kPrinted;
    return s;
}

QString phoneCase(int mode, const Page& page = {},
                  const std::function<void(PhonePrintSettings&)>& adjust = {}) {
    PhonePrintSettings s = phoneSettings(mode);
    // The adjustment runs after the defaults, so a case can override any of them.
    if (adjust) {
        adjust(s);
    }
    PhonePrintout printout(std::move(s));
    return run(printout, page);
}

// --- glossary ---

GlossaryEntry term(const char* title, const char* subject, year_month_day date, const char* text) {
    GlossaryEntry e;
    e.title = title;
    e.subject = subject;
    e.date = date;
    e.glossary = text;
    return e;
}

GlossaryPrintSettings glossarySettings(int kind) {
    GlossaryPrintSettings s;
    s.header.printKind = static_cast<std::int16_t>(kind);
    s.header.labelsPerRow = 2;
    s.options = "0100000000";
    s.printFont = FontDesc{.height = -100, .faceName = QStringLiteral("Arial")};
    // The first and last dates are the same ones the two edge reminder cases print; the third text
    // is long enough to wrap inside its box.
    s.entries = {
        term("Abacus", "Tools", 1900y / January / 1, "A frame of beads\nfor counting."),
        term("Byte", "Computing", 1969y / December / 31, "Eight bits."),
        term("Cipher", "Codes", 2199y / December / 31,
             "A way of writing a message so that only those who know the key can read it, "
             "made long enough to wrap over several lines of the box."),
    };
    s.documentName = QStringLiteral("/home/user/words.gls");
    s.now = kPrinted;
    return s;
}

QString glossaryCase(int kind) {
    GlossaryPrintout printout(glossarySettings(kind));
    return run(printout);
}

// --- reminders ---

PrintedReminder reminder(year_month_day day, int hour, int minute, int minutes, const char* text,
                         bool alarm = false) {
    // Times are minutes after midnight: 12:30 for 90 minutes gives 750 to 840.
    return {day, hour * 60 + minute, hour * 60 + minute + minutes, QString::fromLatin1(text),
            alarm};
}

ReminderPrintSettings reminderSettings(int format, int layout, year_month_day shown) {
    ReminderPrintSettings s;
    s.format = format;
    s.layout = layout;
    s.shown = shown;
    s.smallCalendars = true;
    s.showTime = true;
    s.startHour = 8;
    s.body = FontDesc{.height = -60, .faceName = QStringLiteral("Arial")};
    s.heading = FontDesc{.height = -100, .weight = 700, .faceName = QStringLiteral("Arial")};
    s.small = FontDesc{.height = -36, .faceName = QStringLiteral("Courier New")};
    s.todo = {QStringLiteral("1  Buy stamps"), QStringLiteral("2  Call the bank")};
    const std::vector<PrintedReminder> all = {
        reminder(shown, 9, 0, 60, "Dentist", true),
        reminder(shown, 12, 30, 90, "Lunch with Ann"),
        reminder(shown, 16, 0, 30, "Staff meeting"),
        reminder(addDays(shown, 1), 10, 0, 60, "Haircut"),
        reminder(addDays(shown, 3), 8, 15, 15, "Pay rent", true),
    };
    // Captures the list by value because the callback is kept in the returned settings after this
    // function ends. It returns the reminders whose day lies in the inclusive range asked for.
    s.reminders = [all](year_month_day first, year_month_day last) {
        std::vector<PrintedReminder> out;
        for (const PrintedReminder& r : all) {
            if (r.day >= first && r.day <= last) {
                out.push_back(r);
            }
        }
        return out;
    };
    return s;
}

QString reminderCase(int format, int layout, year_month_day shown) {
    ReminderPrintout printout(reminderSettings(format, layout, shown));
    return run(printout);
}

// --- text ---

QString textCase() {
    TextPrintSettings s;
    QStringList lines;
    // Sixteen lines with a tab each, then one line long enough to wrap; they are joined with CR
    // LF.
    for (int i = 1; i <= 16; ++i) {
        lines << QStringLiteral("Line %1\tafter a tab").arg(i);
    }
    lines << QStringLiteral(
        "A last line long enough to be wrapped at the right edge of the page "
        "when word wrap is on.");
    s.text = lines.join(QStringLiteral("\r\n"));
    s.font = FontDesc{.height = -150, .faceName = QStringLiteral("Courier New")};
    s.wordWrap = true;
    s.documentName = QStringLiteral("/home/user/notes.txt");
    TextPrintout printout(std::move(s));
    return run(printout);
}

constexpr year_month_day kShown = 2026y / March / 11;  // a Wednesday
constexpr int kFirst = ReminderPrintout::kFirstLayout;
constexpr int kSecond = ReminderPrintout::kSecondLayout;

const std::map<QString, std::function<QString()>>& cases() {
    // Built once, on the first call. As a map it keeps names sorted, so --list, --check and
    // --update go through the cases alphabetically. Each value builds its fixture anew when
    // called.
    static const std::map<QString, std::function<QString()>> all = {
        {"text_page", textCase},
        {"directory_compact", [] { return phoneCase(PhonePrintout::Compact); }},
        {"directory_expanded", [] { return phoneCase(PhonePrintout::Expanded); }},
        {"labels",
         [] {
             return phoneCase(PhonePrintout::Labels, {}, [](PhonePrintSettings& s) {
                 s.header.labelsPerRow = 2;
                 s.header.labelFields = "111";
             });
         }},
        {"envelope",
         [] {
             // A landscape sheet of 10.5 by 8 for the envelope, with selected set to 0.
             return phoneCase(PhonePrintout::Envelopes, {10.5, 8.0, true},
                              [](PhonePrintSettings& s) { s.selected = 0; });
         }},
        {"rolodex", [] { return phoneCase(PhonePrintout::Rolodex); }},
        {"glossary_list", [] { return glossaryCase(GlossaryPrintout::List); }},
        {"diskette_labels", [] { return glossaryCase(GlossaryPrintout::Labels); }},
        {"reminder_day_agenda",
         [] { return reminderCase(ReminderPrintout::Daily, kFirst, kShown); }},
        {"reminder_day_list",
         [] { return reminderCase(ReminderPrintout::Daily, kSecond, kShown); }},
        {"reminder_week", [] { return reminderCase(ReminderPrintout::Weekly, kFirst, kShown); }},
        {"reminder_month", [] { return reminderCase(ReminderPrintout::Monthly, kFirst, kShown); }},
        {"reminder_month_january_1900",
         [] { return reminderCase(ReminderPrintout::Monthly, kFirst, 1900y / January / 1); }},
        {"reminder_month_december_2199",
         [] { return reminderCase(ReminderPrintout::Monthly, kFirst, 2199y / December / 31); }},
        {"reminder_year", [] { return reminderCase(ReminderPrintout::Yearly, kFirst, kShown); }},
    };
    return all;
}

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    // Truncate, so that a shorter new text leaves no tail of the old file behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Written as UTF-8, the same encoding compare reads the .ref with.
    file.write(text.toUtf8());
    return true;
}

// Shows where actual first departs from expected, with a few lines around it.
void reportDifference(const QString& expected, const QString& actual) {
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    qsizetype i = 0;
    // i stops at the first line that differs, or at the end of the shorter text when one is a
    // prefix of the other.
    while (i < want.size() && i < got.size() && want[i] == got[i]) {
        ++i;
    }
    std::fprintf(stderr, "first difference at line %lld\n", static_cast<long long>(i + 1));
    for (qsizetype k = std::max<qsizetype>(0, i - 2); k < i + 3; ++k) {
        if (k < want.size()) {
            std::fprintf(stderr, "  expected %5lld: %s\n", static_cast<long long>(k + 1),
                         qPrintable(want[k]));
        }
        if (k < got.size()) {
            std::fprintf(stderr, "  actual   %5lld: %s\n", static_cast<long long>(k + 1),
                         qPrintable(got[k]));
        }
    }
}

int compare(const QString& name, const QString& refDir, const QString& outDir) {
    const auto it = cases().find(name);
    if (it == cases().end()) {
        std::fprintf(stderr, "no printout case %s (a .ref file without its case?)\n",
                     qPrintable(name));
        return 2;
    }
    QFile ref(QDir(refDir).filePath(name + QLatin1String(".ref")));
    if (!ref.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ref.fileName()));
        return 2;
    }
    const QString expected = QString::fromUtf8(ref.readAll());
    const QString actual = it->second();
    // The whole text is compared, so even a missing final newline is a difference.
    if (actual == expected) {
        return 0;
    }
    reportDifference(expected, actual);
    // Without OUT_DIR only the report on stderr is given.
    if (!outDir.isEmpty()) {
        QDir().mkpath(outDir);
        const QString out = QDir(outDir).filePath(name + QLatin1String(".out"));
        if (writeFile(out, actual)) {
            std::fprintf(stderr, "diff %s %s\n", qPrintable(ref.fileName()), qPrintable(out));
        }
    }
    std::fprintf(stderr, "after a deliberate change: scripts/update_print_refs.sh\n");
    return 1;
}

}  // namespace

}  // namespace ledgerly::golden

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The offscreen platform, unless the caller set another, lets this run without a display. The
    // application object exists before any printout uses fonts or a painter.
    QApplication app(argc, argv);
    using namespace ledgerly::golden;
    // Drops the program name; value(0) gives an empty string when there is no argument.
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list")) {
        for (const auto& [name, run] : cases()) {
            std::printf("%s\n", qPrintable(name));
        }
        return 0;
    }
    // Counts both a case without its .ref and a .ref without its case; chopped(4) drops the ".ref"
    // suffix.
    if (args.value(0) == QLatin1String("--check") && args.size() == 2) {
        int missing = 0;
        for (const auto& [name, run] : cases()) {
            if (!QFile::exists(QDir(args[1]).filePath(name + QLatin1String(".ref")))) {
                std::fprintf(stderr, "%s.ref is missing: scripts/update_print_refs.sh\n",
                             qPrintable(name));
                ++missing;
            }
        }
        for (const QString& ref : QDir(args[1]).entryList({QStringLiteral("*.ref")})) {
            if (cases().count(ref.chopped(4)) == 0) {
                std::fprintf(stderr, "%s has no case\n", qPrintable(ref));
                ++missing;
            }
        }
        return missing == 0 ? 0 : 1;
    }
    // Stops at the first file that cannot be written; the files written before it keep their new
    // contents.
    if (args.value(0) == QLatin1String("--update") && args.size() == 2) {
        QDir().mkpath(args[1]);
        for (const auto& [name, run] : cases()) {
            if (!writeFile(QDir(args[1]).filePath(name + QLatin1String(".ref")), run())) {
                return 1;
            }
        }
        return 0;
    }
    // A mode flag with too few arguments lands here, and one with too many reaches compare, which
    // treats the flag as an unknown case and returns 2.
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: print_golden CASE REF_DIR [OUT_DIR] | --list | --update "
                     "REF_DIR\n");
        return 2;
    }
    // value(2) is empty when OUT_DIR is omitted, so no .out file is written.
    return compare(args[0], args[1], args.value(2));
}
