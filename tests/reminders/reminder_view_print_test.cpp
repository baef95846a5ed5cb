// The reminder window's print commands driven headless: the Print Selection dialog answered, the
// print dialog answered with a PDF file, the preview watched, the font dialog answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/child_frame.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "platform/print/font_scale.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_commands.h"
#include "reminders/reminder_dialog_ids.h"
#include "reminders/reminder_form.h"
#include "reminders/reminder_ids.h"
#include "reminders/reminder_list_box.h"
#include "reminders/reminder_print_dlg.h"
#include "reminders/reminder_table.h"
#include "reminders/reminder_view.h"
#include "store/list_fill.h"
#include "store/status_counts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace ids = reminder_ids;
namespace sel = reminder_ids;

// Builds a DateTime from calendar parts; makeDate's result is unwrapped with value(), so the tests
// pass only real dates.
DateTime at(int y, int m, int d, int h = 0, int mi = 0) {
    return makeDateTime(makeDate(y, m, d).value(), h, mi);
}

// Each test gets a fresh document whose working table holds one reminder, "Dentist" on Tuesday 7
// November 1995 from 9:00 for half an hour, shown in a visible child frame. The clock is fixed on
// the following Wednesday, and the print dialog is answered by writing a PDF into a directory of
// the test's own.
class ReminderPrintViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are process-wide values reached through references, so they are reset here to keep
        // one test's counts, overflow flag and working-copy numbering out of the next.
        statusCounts() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
        // Wednesday 8 November 1995, 10:15.
        setLocalClock([] { return at(1995, 11, 8, 10, 15); });
        // Answers any message box with OK and records it; TearDown turns each recorded message
        // into a failure, so a test that expects a message must route it elsewhere.
        unexpected = std::make_unique<ScopedMessageAnswer>(MessageBox::IdOk);
        // The directory is named after the running test, so each test's out.pdf is kept apart from
        // the others.
        dir = QString::fromStdString(
            test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Stands in for the print dialog: each call is counted in printDialogs, the printer is
        // pointed at pdf() in PDF format, and true is returned as if the user had pressed OK. A
        // test that never reaches the print dialog leaves the count at 0 and writes no file.
        PrintCommands::setDialogAnswerer([this](QPrinter& printer, PrintInfo&) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf());
            return true;
        });
        doc = new CReminderDoc;
        ASSERT_TRUE(doc->onNewDocument());
        // The record goes straight into the table on disk before the view exists, so
        // onInitialUpdate finds it when it fills the window.
        ReminderTable table(doc->workingTablePath());
        ReminderRecord r;
        r.text = "Dentist";
        r.start = at(1995, 11, 7, 9);
        r.endMinutes = r.start.minutes + 30;
        r.recId = 1;
        ASSERT_TRUE(table.append(r).ok());
        frame = new ChildFrame;
        view = new CReminder(doc);
        frame->setView(view);
        frame->show();
        view->onInitialUpdate();
        // Cleared after the view's setup so isModified reflects only what the command under test
        // changes.
        doc->setModified(false);
    }

    void TearDown() override {
        // The answerer captures this fixture, so it is removed before the fixture goes away.
        PrintCommands::setDialogAnswerer({});
        // The frame, which holds the view, is deleted before the document the view was built on.
        delete frame;
        delete doc;
        setLocalClock({});
        for (const auto& request : unexpected->asked()) {
            ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
        }
    }

    QString pdf() const { return dir + "/out.pdf"; }

    // Runs pdftotext with "-" as output so the text comes back on standard output; pdftotext must
    // be on the path, and the wait is capped at 30 seconds.
    QString pdfText() const {
        QProcess p;
        p.start("pdftotext", {pdf(), "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Reads the page count from pdfinfo's "Pages:" line; the 6 skips that label, and the rest of
    // the line is trimmed and parsed. For "Pages:          7" the result is 7. When the label is
    // missing the result is 0.
    int pdfPages() const {
        QProcess p;
        p.start("pdfinfo", {pdf()});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype at = info.indexOf(QLatin1String("Pages:"));
        return at < 0 ? 0 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }

    // Answers the Print Selection dialog once it is up: checks the layout and the small-calendar
    // choice and presses Print (or Cancel); texts gets the two layout texts it showed.
    void answerSelection(int layout, bool small, bool print, QStringList* texts = nullptr) {
        // A zero-time single shot runs once an event loop turns, which happens inside the modal
        // dialog the command opens; so this must be queued before the command is sent. ASSERT_NE
        // here only leaves the lambda, not the test.
        QTimer::singleShot(0, [=] {
            auto* dlg = qobject_cast<CPrintSelectionDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (texts != nullptr) {
                *texts << dlg->findChild<QRadioButton*>(QString::number(sel::FirstLayout))->text()
                       << dlg->findChild<QRadioButton*>(QString::number(sel::SecondLayout))->text();
            }
            // Controls are found by object name, which is their id written in decimal.
            dlg->findChild<QRadioButton*>(QString::number(layout))->setChecked(true);
            dlg->findChild<QRadioButton*>(
                   QString::number(small ? sel::SmallCalendarsYes : sel::SmallCalendarsNo))
                ->setChecked(true);
            // Print is the button named "1" and Cancel the one named "2".
            dlg->findChild<QPushButton*>(QLatin1String(print ? "1" : "2"))->click();
        });
    }

    QString dir;
    int printDialogs = 0;
    CReminderDoc* doc = nullptr;
    ChildFrame* frame = nullptr;
    CReminder* view = nullptr;
    std::unique_ptr<ScopedMessageAnswer> unexpected;
};

// The month view is changed to the week of the clock's Wednesday, Sunday 5 to Saturday 11
// November. With the second layout, one day per page, that week prints as seven pages.
TEST_F(ReminderPrintViewTest, WeeklyFormatAsksTheLayoutStoresItAndPrintsTheWeek) {
    ASSERT_EQ(view->showBy(), ShowBy::Month);
    QStringList texts;
    answerSelection(sel::SecondLayout, true, true, &texts);
    view->onCommand(ids::WeeklyFormat);
    EXPECT_EQ(texts, (QStringList{"The Week On One Page", "The Week, One Day Per Page"}));
    EXPECT_EQ(view->showBy(), ShowBy::Week);
    EXPECT_EQ(doc->header().printFormat, 1);
    EXPECT_EQ(doc->header().printLayout, 1145);
    EXPECT_EQ(view->printLayout(), 1145);
    // The document's option string and the view's options are expected to stay the same text.
    EXPECT_EQ(doc->optionString().substr(0, 4), "0711");
    EXPECT_EQ(view->options(), doc->optionString());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(printDialogs, 1);
    // The PDF exists only because the dialog answerer above was reached exactly once.
    EXPECT_EQ(pdfPages(), 7);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("Sunday, November 05, 1995")) << text.toStdString();
    EXPECT_TRUE(text.contains("Saturday, November 11, 1995"));
    EXPECT_TRUE(text.contains("Dentist"));
    // The window still shows the date it showed.
    EXPECT_EQ(view->shownDate(), at(1995, 11, 8, 10, 15));
}

// Cancel leaves the document unmodified and never reaches the print dialog, even though the view
// has already switched to the year.
TEST_F(ReminderPrintViewTest, CancelInTheSelectionChangesAndPrintsNothing) {
    answerSelection(sel::SecondLayout, true, false);
    view->onCommand(ids::YearlyFormat);
    EXPECT_EQ(view->showBy(), ShowBy::Year);  // the period was shown before the dialog
    EXPECT_EQ(doc->header().printFormat, 2);
    EXPECT_EQ(doc->header().printLayout, 1144);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(printDialogs, 0);
}

// The daily format chosen first is kept. File Print from the year view reuses it without a
// selection dialog and switches the view back to the day before printing. The form's Print button
// opens the selection dialog again, whose first layout text is "Agenda Type".
TEST_F(ReminderPrintViewTest, PrintButtonAndFilePrintUseTheLastFormat) {
    answerSelection(sel::FirstLayout, false, true);
    view->onCommand(ids::DailyFormat);
    ASSERT_EQ(printDialogs, 1);
    // File Print from the year: no selection dialog, the day shown first.
    view->setShowBy(ShowBy::Year);
    view->onCommand(ids::Print);
    EXPECT_EQ(printDialogs, 2);
    EXPECT_EQ(view->showBy(), ShowBy::Day);
    EXPECT_TRUE(pdfText().contains("Wednesday, November 08, 1995"));
    // The form's "Print..." asks again, in the daily format.
    QStringList texts;
    answerSelection(sel::SecondLayout, false, true, &texts);
    view->form()->button(ids::PrintButton)->click();
    EXPECT_EQ(texts.first(), "Agenda Type");
    EXPECT_EQ(doc->header().printLayout, 1145);
    EXPECT_EQ(printDialogs, 3);
}

// The watcher is called with the preview window that PrintPreview opens. A one-page format still
// offers a next page, and page 2 can be shown. The watcher is cleared in the test because TearDown
// does not reset it. No print dialog is involved in a preview.
TEST_F(ReminderPrintViewTest, PreviewOfAOnePageFormatOffersANextPage) {
    bool offered = false;
    PrintCommands::setPreviewWatcher(
        [&offered](PreviewWindow& window) { offered = window.canGoNext() && window.showPage(2); });
    view->onCommand(ids::PrintPreview);
    PrintCommands::setPreviewWatcher({});
    EXPECT_TRUE(offered);
    EXPECT_EQ(printDialogs, 0);
}

TEST_F(ReminderPrintViewTest, SetPrinterFontMakesHeadingAndSmallFontsFromTheBody) {
    // An empty optional stands for a cancelled font dialog, which must leave the document
    // unmodified.
    FontChooser::setDialog([](QWidget*, const QFont&, bool) { return std::optional<QFont>(); });
    view->onCommand(ids::PrinterFont);
    EXPECT_FALSE(doc->isModified());
    // The second dialog checks that it is asked for a printer font starting from Arial, compared
    // through QFontInfo so that a system substitute for Arial still matches, and then answers
    // Times New Roman at 20 pixels.
    FontChooser::setDialog([](QWidget*, const QFont& start, bool printer) {
        EXPECT_TRUE(printer);
        EXPECT_EQ(start.family(), QFontInfo(QFont("Arial")).family());
        QFont times(QStringLiteral("Times New Roman"));
        times.setPixelSize(20);
        return std::optional<QFont>(times);
    });
    view->onCommand(ids::PrinterFontToolbar);
    FontChooser::setDialog({});
    // The body height is the 20 pixels scaled by 300 over the view's vertical dpi and negated. At
    // 100 dpi that gives -60, so the heading is -60*5/4 = -75 and the small font -60*3/4 = -45.
    // The small font is Courier New whatever face was chosen, and the heading is weight 700.
    const int body = -mulDiv(20, 300, view->logicalDpiY());
    EXPECT_EQ(doc->header().bodyFont.height, body);
    EXPECT_EQ(doc->header().bodyFont.faceName, "Times New Roman");
    EXPECT_EQ(doc->header().headingFont.height, body * 5 / 4);
    EXPECT_EQ(doc->header().headingFont.weight, 700);
    EXPECT_EQ(doc->header().smallFont.height, body * 3 / 4);
    EXPECT_EQ(doc->header().smallFont.faceName, "Courier New");
    EXPECT_TRUE(doc->isModified());
}

}  // namespace
}  // namespace ledgerly
