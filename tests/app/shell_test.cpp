// The real program object, frame and dialogs, driven headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/about_dlg.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/organizer_app.h"
#include "app/pad_frame.h"
#include "app/status_line.h"
#include "phones/phone_doc.h"
#include "phones/phone_table.h"
#include "phones/phone_view.h"
#include "platform/framework.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_view.h"
#include "store/alarm_watchers.h"
#include "store/list_doc.h"
#include "store/list_fill.h"
#include "store/status_counts.h"
#include "store/working_folder.h"
#include "test_env.h"
#include "text/pad_view.h"

using namespace ledgerly;

namespace {

using ModalAction = std::function<void(QWidget*)>;

// Runs `action` on the next modal window to open; gives up after two seconds.
QPointer<QTimer> onNextModal(ModalAction action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    // The slot polls every 5 ms, and a modal dialog's own event loop keeps timers running, so the
    // action runs while the command that opened the dialog is still blocked inside it.
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* w = QApplication::activeModalWidget();
        // Returning here skips the try count, so time spent behind that window does not use up the
        // two-second allowance.
        if (w != nullptr && w->objectName() == "117") {
            return;  // the progress window of a list fill, not a dialog to answer
        }
        // 400 tries at 5 ms each give the two seconds; stopping before calling the action keeps
        // one timer from answering two dialogs.
        if (w != nullptr || ++*tries > 400) {
            timer->stop();
            timer->deleteLater();
            if (w != nullptr) {
                action(w);
            }
        }
    });
    timer->start();
    return timer;
}

// Buttons are found by object name, such as "1" or "2". ASSERT_NE only ends this helper, not the
// calling test, so a missing button is reported and nothing is clicked.
void click(QWidget* dialog, const char* id) {
    auto* b = dialog->findChild<QAbstractButton*>(id);
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

// A missing or unreadable file gives an empty array, so comparisons fail instead of throwing.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty telephone directory, as the program writes it.
void writeEmptyDirectory(const QString& path) {
    CPhoneDoc phones;
    std::uint16_t counter = 0;
    // The counter starts at zero and is passed in for the document to use; each ASSERT returns
    // from this helper on failure.
    ASSERT_TRUE(phones.newDocumentFiles(counter, 300).ok());
    ASSERT_TRUE(phones.saveDocumentFiles(path.toStdString()).ok());
}

class Shell : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so its settings file starts absent. The
    // process-wide counters, watcher list and flags are reset because they outlive each program
    // object in one test run.
    void SetUp() override {
        dir_ = QString::fromStdString(
            test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ini_ = dir_ + "/ledgerly.ini";
        statusCounts() = {};
        alarmWatchers() = {};
        listOverflowFlag() = false;
        CListDoc::workingCopyCounter() = 0;
    }
    // The file-dialog answerer is cleared because tests install lambdas that capture their locals
    // by reference, which would dangle in the next test.
    void TearDown() override {
        if (app_) {
            stop();
        }
        FileDialog::setAnswerer({});
    }

    // Starts the program; `chooser` answers the New chooser (cancelled by default).
    void start(QStringList args = {}, ModalAction chooser = nullptr) {
        chooserSeen_ = false;
        // The watcher is armed before the program is built because initInstance may show the
        // chooser modally and block until it is answered.
        QPointer<QTimer> waiting = onNextModal([this, chooser](QWidget* w) {
            chooserSeen_ = true;
            if (chooser) {
                chooser(w);
            } else {
                click(w, "2");
            }
        });
        app_ = std::make_unique<COrganizerApp>(ini_, shellHooks());
        ASSERT_TRUE(app_->initInstance(args));
        // If a chooser came, the timer has already deleted itself and the pointer is null, so this
        // deletes nothing. Otherwise it stops the timer from answering some later, unrelated
        // modal.
        delete waiting.data();  // no chooser came
        QApplication::processEvents();
    }
    void stop() {
        {
            // Any message box raised while closing, such as an offer to save, is answered No, and
            // only inside this scope.
            ScopedMessageAnswer no(MessageBox::IdNo);
            frame()->close();
        }
        app_->exitInstance();
        app_.reset();
        // Objects queued with deleteLater during shutdown are destroyed now, so no window outlives
        // the program object into a later start.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CMainFrame* frame() { return app_->frame(); }
    // Runs File New and answers the chooser by checking `radio` and pressing `button`.
    void fileNew(const char* radio, const char* button = "1") {
        // The watcher must be armed before routeCommand, which blocks in the chooser's modal loop.
        // The pointers are captured by value and are expected to be string literals. A null radio
        // leaves the chooser's default choice.
        onNextModal([=](QWidget* w) {
            if (radio != nullptr) {
                w->findChild<QRadioButton*>(radio)->setChecked(true);
            }
            click(w, button);
        });
        frame()->routeCommand(cmd::FileNew);
    }
    QStringList childTitles() {
        QStringList t;
        // Titles come in the frame's child order, which is creation order in these tests.
        for (ChildFrame* f : frame()->children()) {
            t << f->document()->title();
        }
        return t;
    }

    QString dir_;
    QString ini_;
    std::unique_ptr<COrganizerApp> app_;
    bool chooserSeen_ = false;
};

}  // namespace

TEST_F(Shell, FirstStartShowsChooserAndLeavesOnlyWindowPos) {
    QString title;
    bool phonesChecked = false;
    // With no settings file, the chooser appears, "1007" is preselected, and it is cancelled with
    // "2".
    start({}, [&](QWidget* w) {
        title = w->windowTitle();
        phonesChecked = w->findChild<QRadioButton*>("1007")->isChecked();
        click(w, "2");
    });
    EXPECT_TRUE(chooserSeen_);
    EXPECT_EQ(title, "Ledgerly  Documents");
    EXPECT_TRUE(phonesChecked);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_TRUE(frame()->children().empty());
    EXPECT_EQ(frame()->currentMenuId(), 1);
    EXPECT_EQ(frame()->windowTitle(), "Ledgerly");
    stop();
    // The trailing newline makes the split yield three pieces: the section line, the WindowPos
    // line and an empty tail. Nothing but the placement is written.
    QList<QByteArray> lines = readBytes(ini_).split('\n');
    ASSERT_EQ(lines.size(), 3) << readBytes(ini_).toStdString();
    EXPECT_EQ(lines[0], "[Settings]");
    EXPECT_TRUE(lines[1].startsWith("WindowPos=0,1,"));
    // mid(10) skips the ten characters of "WindowPos=" so that only the value is parsed.
    EXPECT_TRUE(WindowPlacement::parse(QString::fromUtf8(lines[1].mid(10))).has_value());
}

TEST_F(Shell, MovingTheFrameWritesOnlyWindowPos) {
    // The stored rectangle 50,60,650,560 gives a 600 by 500 inside area: 650 - 50 = 600 and 560 -
    // 60 = 500.
    const QByteArray before =
        "[Settings]\nTabStops=8\nWindowPos=0,1,-1,-1,-1,-1,50,60,650,560\n\n[PageSetup]\n"
        "Header=Mine &f\n";
    writeBytes(ini_, before);
    start();
    EXPECT_EQ(frame()->geometry(), QRect(50, 60, 600, 500));
    frame()->move(70, 90);  // the frame's outer corner; the stored rectangle is the inside
    const QRect moved = frame()->geometry();
    stop();
    QByteArray after = readBytes(ini_);
    // Every other byte, including TabStops before WindowPos, the blank line and the PageSetup
    // section, must come back unchanged. Only the four rectangle numbers follow the move, with the
    // same 600 by 500 size.
    EXPECT_EQ(after, QByteArray(before).replace("50,60,650,560", QStringLiteral("%1,%2,%3,%4")
                                                                     .arg(moved.x())
                                                                     .arg(moved.y())
                                                                     .arg(moved.x() + 600)
                                                                     .arg(moved.y() + 500)
                                                                     .toUtf8()));
}

TEST_F(Shell, MaximizedPlacementRoundTrips) {
    writeBytes(ini_, "[Settings]\nWindowPos=0,1,-1,-1,-1,-1,50,60,650,560\n");
    start();
    frame()->showMaximized();
    QApplication::processEvents();
    stop();
    // Maximizing is stored as flags 2 and show command 3, while the normal rectangle keeps its old
    // numbers, so restoring after the next start returns to 50,60 at 600 by 500.
    EXPECT_TRUE(readBytes(ini_).contains("WindowPos=2,3,-1,-1,-1,-1,50,60,650,560"))
        << readBytes(ini_).toStdString();
    start();
    EXPECT_TRUE(frame()->isMaximized());
    frame()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame()->geometry(), QRect(50, 60, 600, 500));
}

TEST_F(Shell, DamagedSettingsStartOnScreenWithDefaults) {
    QByteArray junk;
    // 2048 bytes of non-text data come before the first section header; the program must leave
    // them as they are.
    for (int i = 0; i < 2048; ++i) {
        junk.append(static_cast<char>((i * 131 + 7) % 256));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Each value is one kind of bad placement: nine numbers, eleven numbers, maximal coordinates,
    // a first number too large, and a rectangle wholly off screen.
    const char* positions[] = {"0,1,-1,-1,-1,-1,10,20,300", "0,1,-1,-1,-1,-1,10,20,300,400,5",
                               "0,3,-1,-1,-1,-1,2147483647,2147483647,2147483647,2147483647",
                               "99999999999,1,-1,-1,-1,-1,10,20,300,400",
                               "0,0,-1,-1,-1,-1,-5000,-5000,-4000,-4000"};
    for (const char* pos : positions) {
        const QByteArray content =
            junk + "\n[Settings]\nWindowPos=" + pos +
            "\nTabStops=-4\nShowCmd=junk\n[Font]\nHeight=" + QByteArray(1 << 20, '9') + "\n";
        writeBytes(ini_, content);
        start();
        EXPECT_TRUE(frame()->isVisible()) << pos;
        // Whatever the stored value, the whole outer frame has to land inside the primary screen's
        // available area.
        EXPECT_TRUE(screen.contains(frame()->frameGeometry())) << pos;
        stop();
        QByteArray after = readBytes(ini_);
        EXPECT_TRUE(after.startsWith(junk)) << pos;
        // Only the WindowPos value may change length. The expected size removes the old value's
        // length and adds the new one's, measured as the distance from "WindowPos=" to
        // "\nTabStops" minus the 10 characters of the key.
        EXPECT_EQ(after.size(),
                  content.size() - qstrlen(pos) +
                      (after.indexOf("\nTabStops") - after.indexOf("WindowPos=") - 10))
            << pos;
        EXPECT_TRUE(after.contains("\nShowCmd=junk\n"));
    }
}

TEST_F(Shell, CommandLinePathThatCannotBeOpenedLeavesEmptyFrame) {
    // Every message box is answered OK and recorded, so the test can check that exactly one was
    // shown and that it names the file.
    ScopedMessageAnswer ok(MessageBox::IdOk);
    start({dir_ + "/missing.phn"});
    // A path on the command line replaces the chooser even when opening it fails.
    EXPECT_FALSE(chooserSeen_);
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_TRUE(ok.asked()[0].text.contains("missing.phn"));
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_TRUE(frame()->children().empty());
}

TEST_F(Shell, CommandLineDocumentOpensWithoutChooser) {
    QString path = dir_ + "/my list.PHN";
    writeEmptyDirectory(path);
    start({path});
    EXPECT_FALSE(chooserSeen_);
    // The title keeps the file name's case and its space.
    EXPECT_EQ(childTitles(), QStringList{"my list.PHN"});
    EXPECT_EQ(frame()->currentMenuId(), 3);
    EXPECT_EQ(frame()->currentAcceleratorId(), 3);
    EXPECT_EQ(frame()->windowTitle(), "Ledgerly - my list.PHN");
}

TEST_F(Shell, ChooserCreatesTheCheckedKindNumberedPerKind) {
    // Choosing "1" with the default "1007" checked creates the first telephone window.
    start({}, [](QWidget* w) { click(w, "1"); });  // Create New with the default choice
    fileNew("1008");
    fileNew("1008");
    fileNew("1010");
    fileNew("1009");
    fileNew("1007");
    // Untitled numbers count separately for each kind, so the second telephone window is Untitled2
    // even after other kinds were made in between.
    EXPECT_EQ(childTitles(), (QStringList{"Telephones: Untitled1", "Glossaries: Untitled1",
                                          "Glossaries: Untitled2", "Text: Untitled1",
                                          "Reminders: Untitled1", "Telephones: Untitled2"}));
    EXPECT_EQ(frame()->currentMenuId(), 3);
    fileNew(nullptr, "2");  // cancel
    EXPECT_EQ(frame()->children().size(), 6u);
}

// Each finished kind, made through the program's own registration, has its own view and saves.
TEST_F(Shell, RegisteredKindsOpenTheirViewsAndSave) {
    struct Case {
        const char* radio;
        const char* file;
        std::function<bool(View*)> isItsView;
    };
    const Case cases[] = {
        {"1010", "note.txt", [](View* v) { return qobject_cast<CPadView*>(v) != nullptr; }},
        {"1007", "people.phn", [](View* v) { return qobject_cast<CPhones*>(v) != nullptr; }},
        {"1009", "days.rem", [](View* v) { return qobject_cast<CReminder*>(v) != nullptr; }},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fileNew(c.radio);
        View* view = frame()->activeView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.isItsView(view));
        if (auto* pad = qobject_cast<CPadView*>(view)) {
            pad->editor()->insertPlainText(QStringLiteral("kept"));
        }
        // Marking the document changed makes Save do its work. The answerer then supplies the path
        // that a Save As dialog would ask for.
        frame()->activeDocument()->setModified(true);  // Save is offered for a changed document
        const QString path = dir_ + "/" + c.file;
        FileDialog::setAnswerer([&](const FileDialog::Request&) { return path; });
        {
            ScopedMessageAnswer unexpected(MessageBox::IdOk);
            EXPECT_TRUE(frame()->routeCommand(cmd::FileSave));
            // gtest builds the failure message only when the check fails, so asked()[0] is read
            // only when a message box was actually shown.
            EXPECT_TRUE(unexpected.asked().empty()) << unexpected.asked()[0].text.toStdString();
        }
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_FALSE(frame()->activeDocument()->isModified());
    }
    // The text window writes the editor's contents as plain bytes, with nothing added.
    EXPECT_EQ(readBytes(dir_ + "/note.txt"), "kept");
}

TEST_F(Shell, ChooserOpenRunsTheOpenCommand) {
    QString path = dir_ + "/days.rem";
    {
        CReminderDoc made;
        std::uint16_t counter = 0;
        ASSERT_TRUE(made.newDocumentFiles(counter, 300).ok());
        ASSERT_TRUE(made.saveDocumentFiles(path.toStdString()).ok());
    }
    QString filters;
    // The answerer records the filter string the Open dialog was given and answers with the saved
    // reminder file.
    FileDialog::setAnswerer([&](const FileDialog::Request& r) {
        filters = r.filters;
        return path;
    });
    // Pressing "1058" in the chooser runs the Open command instead of creating a document.
    start({}, [](QWidget* w) { click(w, "1058"); });
    EXPECT_EQ(filters,
              "Text Files (*.txt);;Telephone Files (*.phn);;Glossary  Files (*.gls);;"
              "Reminder Files (*.rem);;All Files (*)");
    EXPECT_EQ(childTitles(), QStringList{"days.rem"});
    EXPECT_EQ(frame()->currentMenuId(), 5);
    stop();
    // Opening a file puts it first in the recent file list, which is written at exit.
    EXPECT_TRUE(readBytes(ini_).contains("[Recent File List]\nFile1=" + path.toUtf8() + "\n"));
}

TEST_F(Shell, MaximizedChildIsRememberedInShowCmd) {
    // A text window: telephone windows keep their fixed size.
    auto text = [](QWidget* w) {
        click(w, "1010");
        click(w, "1");
    };
    start({}, text);
    frame()->activeChild()->showMaximized();
    QApplication::processEvents();
    // showState is static on CPadFrame, so it holds the last show state of any text window and is
    // what gets written as ShowCmd.
    EXPECT_EQ(CPadFrame::showState(), 3);
    stop();
    EXPECT_TRUE(readBytes(ini_).contains("ShowCmd=3\n"));
    start({}, text);
    EXPECT_TRUE(frame()->activeChild()->isMaximized());
    frame()->activeChild()->showNormal();
    QApplication::processEvents();
    stop();
    // After the window is restored, ShowCmd goes back to 1.
    EXPECT_TRUE(readBytes(ini_).contains("ShowCmd=1\n"));
}

TEST_F(Shell, IdlePassFillsPanesAndChecksAlarms) {
    start();
    struct Watcher : AlarmWatcher {
        int calls = 0;
        void checkAlarms() override { ++calls; }
    } watcher;
    // The watcher is a local, so it must be removed before the end of the test; SetUp also clears
    // the list for the next test.
    alarmWatchers().add(&watcher);
    // The panes read the program's clock, which the tests and LEDGERLY_CLOCK replace.
    setSecondsClock([] { return ClockReading{makeDateTime(*makeDate(2150, 3, 4), 13, 5), 9}; });
    app_->onIdle(0);
    setLocalClock({});
    // The counts pane stays empty while the counts still hold the values SetUp reset them to.
    EXPECT_EQ(frame()->paneText(0), "");
    EXPECT_EQ(frame()->paneText(1), "Wednesday, March 04, 2150");
    EXPECT_EQ(frame()->paneText(2), "01:05:09 PM");
    // The pair is stored file count first, so {12, 3} shows as 3 visible out of 12 in the file.
    statusCounts() = {12, 3};
    app_->onIdle(1);
    EXPECT_EQ(frame()->paneText(0), "3 items visible/12 items in file.");
    // One alarm check per idle pass: two passes give two calls.
    EXPECT_EQ(watcher.calls, 2);
    alarmWatchers().remove(&watcher);
}

TEST_F(Shell, ClockPausesWhileAModalDialogIsOpen) {
    start();
    QString seen;
    // While the About box is modal, the pane is overwritten and read back 700 ms later. Any clock
    // update in that time would have replaced "frozen".
    onNextModal([&](QWidget* about) {
        frame()->setPaneText(2, "frozen");
        // The About box is the timer's context object, so if the dialog is already gone the slot
        // never runs.
        QTimer::singleShot(700, about, [&, about] {
            seen = frame()->paneText(2);
            click(about, "1");
        });
    });
    frame()->routeCommand(cmd::AppAbout);
    EXPECT_EQ(seen, "frozen");
    QTest::qWait(400);
    // Once the dialog is closed, the clock writes the pane again within 400 ms.
    EXPECT_NE(frame()->paneText(2), "frozen");
}

TEST_F(Shell, AboutBoxReportsTheMachine) {
    start();
    // The file version read from a list file does not change the program version that the box
    // reports.
    CListDoc::fileVersion() = "0.9";  // as read from an older list file
    bool checked = false;
    onNextModal([&](QWidget* w) {
        auto* about = qobject_cast<CAboutDlg*>(w);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Ledgerly");
        QStringList labels;
        for (auto* l : about->findChildren<QLabel*>()) {
            labels << l->text();
        }
        EXPECT_TRUE(labels.contains("Ledgerly Version 1.0")) << labels.join('|').toStdString();
        // Controls 101 and 107 end in the same KB Free text that SystemReport's memory and disk
        // lines produce, and 102 starts with its resources line.
        EXPECT_TRUE(about->controlText(101).endsWith(" KB Free"));
        EXPECT_TRUE(about->controlText(102).startsWith("USER = "));
        EXPECT_EQ(about->controlText(106), "Present");
        EXPECT_TRUE(about->controlText(107).endsWith(" KB Free"));
        QWidget* icon = about->findChild<QWidget*>("1008");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->size(), QSize(72, 72));
        EXPECT_FALSE(icon->isEnabled());
        QImage shot = icon->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::black));
        EXPECT_EQ(QColor(shot.pixel(70, 40)), QColor(Qt::darkGray));
        checked = true;
        click(w, "1");
    });
    frame()->routeCommand(cmd::AppAbout);
    EXPECT_TRUE(checked);
}

TEST_F(Shell, HelpCommandsShowOurPages) {
    QString path = dir_ + "/people.phn";
    writeEmptyDirectory(path);
    start({path});
    // Each help command shows a named page in the single help window that the program owns.
    frame()->routeCommand(cmd::HelpIndex);
    HelpWindow* help = app_->helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentPage(), "index");
    EXPECT_TRUE(help->browser()->toPlainText().contains("Telephone directories"));
    frame()->routeCommand(cmd::HelpUsing);
    EXPECT_EQ(help->currentPage(), "using");
    frame()->routeCommand(cmd::Help);
    // Plain Help picks the page of the active window, here the telephone directory opened on the
    // command line.
    EXPECT_EQ(help->currentPage(), "phones");

    frame()->routeCommand(cmd::ContextHelp);
    EXPECT_TRUE(app_->inHelpMode());
    // In context-help mode a command is answered with the commands page instead of being run, so
    // no chooser opens and no child is added. Help mode then ends.
    EXPECT_TRUE(frame()->routeCommand(cmd::FileNew));  // shows help instead of the chooser
    EXPECT_FALSE(app_->inHelpMode());
    EXPECT_EQ(help->currentPage(), "commands");
    EXPECT_EQ(frame()->children().size(), 1u);

    frame()->routeCommand(cmd::ContextHelp);
    // A click on a view in help mode shows that view's page and also ends help mode.
    QTest::mouseClick(frame()->activeView(), Qt::LeftButton);
    EXPECT_FALSE(app_->inHelpMode());
    EXPECT_EQ(help->currentPage(), "phones");
}

TEST_F(Shell, ExitFromTheKeyboard) {
    start();
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    // Alt+F opens the File menu as a popup, and X in it chooses Exit.
    QTest::keyClick(frame(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !frame()->isVisible(); }));
    // The frame has already closed itself, so the rest of stop() is done here by hand. The null
    // app_ then makes TearDown skip stop().
    app_->exitInstance();
    app_.reset();
    EXPECT_TRUE(readBytes(ini_).startsWith("[Settings]\nWindowPos="));
}

// In a telephone window Alt+F is both the form's "&Find..." and the menu bar's "&File": with the
// focus in the form the button takes it (the menu keeps Alt+F while no form button has it).
TEST_F(Shell, AFormButtonTakesItsAltLetterBeforeTheMenuBar) {
    start();
    fileNew("1007");
    auto* phones = qobject_cast<CPhones*>(frame()->activeView());
    ASSERT_NE(phones, nullptr);
    // The Add dialog gets a first name, "Ann", and is confirmed with "1013", which leaves an entry
    // so that the Find button is shown.
    onNextModal([](QWidget* w) {
        w->findChild<QLineEdit*>("1010")->setText("Ann");
        click(w, "1013");
    });
    phones->onCommand(32809);  // Add, so that "&Find..." is shown
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    auto* firstName = phones->findChild<QLineEdit*>("1010");
    firstName->setFocus();
    QString opened;
    onNextModal([&](QWidget* w) {
        opened = w->objectName();
        click(w, "2");
    });
    // With the focus in the form, Alt+F must open dialog "108" and no menu popup; the wait allows
    // up to three seconds.
    QTest::keyClick(firstName, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == QStringLiteral("108"); }, 3000))
        << opened.toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Shell, PageSetupCommandEditsTheProgramsPageSetup) {
    // The footer comes from the settings file and must appear in the dialog; only the header is
    // edited.
    writeBytes(ini_, "[PageSetup]\nFooter=Seite &p\n");
    start();
    auto setHeader = [this](const char* text, const char* button) {
        onNextModal([=](QWidget* w) {
            EXPECT_EQ(w->objectName(), "101");
            auto* header = w->findChild<QLineEdit*>("1002");
            ASSERT_NE(header, nullptr);
            header->setText(text);
            EXPECT_EQ(w->findChild<QLineEdit*>("1003")->text(), "Seite &p");
            click(w, button);
        });
        EXPECT_TRUE(frame()->routeCommand(32769));
    };
    // Cancelling with "2" must drop the header that was typed, so the file ends with only "Mine
    // &f".
    setHeader("Cancelled &f", "2");
    setHeader("Mine &f", "1");
    stop();
    // Header is appended after the existing Footer, and the Settings section is added after a
    // blank line. The placement value is copied from the file itself, taking the text after the
    // last '=', because the window's geometry varies between runs.
    EXPECT_EQ(readBytes(ini_),
              "[PageSetup]\nFooter=Seite &p\nHeader=Mine &f\n\n[Settings]\n"
              "WindowPos=" +
                  readBytes(ini_).split('=').last());
}

TEST_F(Shell, WorkingCopiesOfAProgramThatDiedAreOfferedBackAndTheFolderGoesAtExit) {
    const QString path = dir_ + "/A.PHN";
    writeEmptyDirectory(path);
    // What a killed program leaves: its private folder with a note and a table of one entry.
    const std::string runtime = WorkingFolder::baseDirectory();
    // The folder name carries a process number that no live process is expected to have, so the
    // program treats the folder as left behind.
    const std::string dead = runtime + "/ledgerly-999999999-crash1";
    ASSERT_EQ(::mkdir(dead.c_str(), 0700), 0);
    // The note links the working copy to A.PHN. The empty "saving=" line records no save in
    // progress.
    writeBytes(QString::fromStdString(dead + "/DTP0001.TMP"),
               QByteArray("document=") + path.toUtf8() + "\ntitle=A.PHN\nsaving=\n");
    PhoneEntry entry;
    entry.lastName = "Unsaved";
    entry.recId = 7;
    ASSERT_TRUE(PhoneTable(dead + "/DTP0001.DTP").append(entry).ok());
    // A half-written save next to the document must be removed during recovery.
    writeBytes(dir_ + "/.A.PHN.saving-999999999-0", "half a save");

    ScopedMessageAnswer yes(MessageBox::IdYes);
    start({path});
    ASSERT_GE(yes.asked().size(), 1u);
    EXPECT_EQ(yes.asked()[0].text,
              "Ledgerly was not closed properly. Recover the unsaved changes of A.PHN?");
    ASSERT_EQ(childTitles(), QStringList{"A.PHN"});
    auto* doc = dynamic_cast<CPhoneDoc*>(frame()->children().front()->document());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->isModified());
    // The recovered table holds the one unsaved entry, and the next record id continues after its
    // RECID: 7 + 1 = 8.
    EXPECT_EQ(PhoneTable(doc->workingTablePath()).count(), 1);
    EXPECT_EQ(doc->nextRecordId(), 8);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dead)));
    EXPECT_FALSE(QFile::exists(dir_ + "/.A.PHN.saving-999999999-0"));

    std::string ours;
    // The program's own working folder is recorded before exit so the test can check that it is
    // removed at exit.
    ASSERT_TRUE(WorkingFolder::current().path(&ours).ok());
    stop();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ours)));
}
