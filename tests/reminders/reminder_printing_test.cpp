// A reminder document printed into a PDF without a window, read back with pdftotext.
#include "reminders/reminder_printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "file_helpers.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

using namespace std::chrono;

// Returns the program's standard output as UTF-8, waiting up to 30 seconds; if it fails to start,
// the result is empty and the text checks fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReminderPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a directory named after itself, so the PDFs and documents of different
        // tests never share a folder.
        dir_ = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        test::freshWorkingFolder();
        // Pins "now" to 10:00 on Wednesday 8 November 1995, so the printed period is always that
        // day's; TearDown passes an empty function back to setLocalClock.
        setLocalClock([] { return makeDateTime(1995y / November / 8, 10, 0); });
    }
    void TearDown() override { setLocalClock({}); }

    // A saved document with a reminder on Tuesday 7 November 1995 and one to-do item.
    QString makeDocument(int format, int layout, const std::string& options) {
        // Order matters: create the working files, set the options and header, append a reminder
        // to the working table, save, then release, so the print function opens the saved file on
        // its own.
        CReminderDoc doc;
        EXPECT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
        // As these tests read it, option character 1 is the start hour, character 2 the
        // small-calendar flag and character 3 the show-time flag; e.g. " 9100000000" gives hour 9,
        // small calendars on, times off.
        doc.setOptionString(options);
        doc.header().printFormat = static_cast<std::int16_t>(format);
        doc.header().printLayout = static_cast<std::int16_t>(layout);
        // The to-do text keeps its number and two blanks; the PDF check only looks for "Renew
        // passport".
        doc.header().toDoItems = {{1, "1  Renew passport"}};
        ReminderTable table(doc.workingTablePath());
        ReminderRecord r;
        r.text = "Dentist appointment";
        r.start = makeDateTime(1995y / November / 7, 9, 0);
        // Minutes from midnight: 600 is 10:00, so the reminder runs from 9:00 to 10:00.
        r.endMinutes = 10 * 60;
        r.recId = 1;
        EXPECT_TRUE(table.append(r).ok());
        const std::string path = dir_ + "/cal.rem";
        EXPECT_TRUE(doc.saveDocumentFiles(path).ok());
        doc.releaseWorkingCopy();
        return QString::fromStdString(path);
    }

    std::string dir_;
    std::uint16_t counter_ = 0;
};

TEST_F(ReminderPrintingTest, SettingsComeFromTheDocument) {
    CReminderDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    doc.setOptionString(" 9100000000");
    doc.header().printFormat = 1;
    // 1145 is the second layout, 1144 the first, in all these tests.
    doc.header().printLayout = 1145;
    const ReminderPrintSettings s =
        reminderPrintSettings(doc, 1995y / November / 8, {QStringLiteral("2  Call")});
    EXPECT_EQ(s.format, 1);
    EXPECT_EQ(s.layout, 1145);
    EXPECT_EQ(s.startHour, 9);
    EXPECT_TRUE(s.smallCalendars);
    EXPECT_FALSE(s.showTime);
    // No fonts were stored, so these are the defaults: body height -50 and a Courier New small
    // font.
    EXPECT_EQ(s.body.height, -50);
    EXPECT_EQ(s.small.faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.todo.size(), 1u);
    doc.releaseWorkingCopy();
}

TEST_F(ReminderPrintingTest, PrintChoiceAndFontsAreStoredInTheDocument) {
    CReminderDoc doc;
    ASSERT_TRUE(doc.newDocumentFiles(counter_, 300).ok());
    // Writes format and layout into the header and the small-calendar flag into option character
    // 2, and marks the document modified.
    storePrintChoice(doc, 3, 1145, true);
    EXPECT_EQ(doc.header().printFormat, 3);
    EXPECT_EQ(doc.header().printLayout, 1145);
    EXPECT_EQ(doc.optionString(), "0711000000");  // already '1'
    EXPECT_TRUE(doc.isModified());
    storePrintChoice(doc, 0, 1144, false);
    EXPECT_EQ(doc.optionString(), "0701000000");

    // Heading and small fonts are derived from the body font: heading 1.25 times the height in
    // weight 700, small 0.75 times in Courier New, italic kept; -42 gives -52 and -31 after
    // truncation.
    const ReminderPrintFonts fonts = printFontsFrom(
        FontDesc{.height = -42, .weight = 400, .italic = 1, .faceName = QStringLiteral("Times")});
    EXPECT_EQ(fonts.body.height, -42);
    EXPECT_EQ(fonts.heading.height, -52);  // -52.5 toward zero
    EXPECT_EQ(fonts.heading.weight, 700);
    EXPECT_EQ(fonts.heading.faceName, QStringLiteral("Times"));
    EXPECT_EQ(fonts.small.height, -31);  // -31.5 toward zero
    EXPECT_EQ(fonts.small.faceName, QStringLiteral("Courier New"));
    EXPECT_TRUE(fonts.small.italic);
    // After saving and reopening, the derived fonts and the last stored choice (format 0, small
    // calendars off) come back from the file.
    storePrintFonts(doc, fonts);
    const std::string path = dir_ + "/fonts.rem";
    ASSERT_TRUE(doc.saveDocumentFiles(path).ok());
    doc.releaseWorkingCopy();
    CReminderDoc back;
    ASSERT_TRUE(back.openDocumentFiles(path, counter_).ok());
    const ReminderPrintSettings s = reminderPrintSettings(back, 1995y / November / 8, {});
    EXPECT_EQ(s.heading.height, -52);
    EXPECT_EQ(s.heading.weight, 700);
    EXPECT_EQ(s.small.faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.format, 0);
    EXPECT_FALSE(s.smallCalendars);
    back.releaseWorkingCopy();
}

TEST_F(ReminderPrintingTest, TheDocumentsFormatPrintsTodaysPeriod) {
    // Both print jobs below write this one path; the second overwrites the first.
    const QString pdf = QString::fromStdString(dir_ + "/out.pdf");
    QString error;
    // The month on one page with small calendars and times.
    ASSERT_TRUE(printReminderDocumentToPdf(makeDocument(2, 1144, "0711000000"), pdf, error))
        << error.toStdString();
    // With "-" pdftotext writes the text to standard output; October and December come from the
    // small calendars beside November.
    QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* expected :
         {"November 1995", "Dentist appointment", "October 1995", "December 1995", "Wed"}) {
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
    }
    // The week, one day a page: seven agenda pages from Sunday 5 November.
    ASSERT_TRUE(printReminderDocumentToPdf(makeDocument(1, 1145, "0701000000"), pdf, error));
    // pdfinfo prints a "Pages:" line; the week one day per page must give seven pages.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages:\\s+7")));
    // Page 3 alone is read: pages run from Sunday 5 November, so the third is Tuesday 7.
    text = run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                QStringLiteral("3"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("Tuesday, November 07, 1995"))) << text.toStdString();
    // The agenda type shows the start time, then the text.
    EXPECT_TRUE(text.contains(QLatin1String("09:00am Dentist appointment"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Renew passport")));
}

TEST_F(ReminderPrintingTest, AMissingDocumentIsToldAndMakesNoPdf) {
    const QString pdf = QString::fromStdString(dir_ + "/none.pdf");
    QString error;
    EXPECT_FALSE(
        printReminderDocumentToPdf(QString::fromStdString(dir_ + "/none.rem"), pdf, error));
    EXPECT_FALSE(error.isEmpty());
    // A document that cannot be opened must leave no PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace ledgerly
