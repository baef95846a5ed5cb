/*
 * Runs the organizer around the platform Application. run() calls initInstance, enters the Qt
 * event loop only while the main frame is visible, and then calls exitInstance. Start-up wires the
 * frame's close callbacks to the shell hooks, restores the placement and settings, offers leftover
 * working copies, and opens the argument path or the New chooser. Each idle pass refreshes the
 * three status panes and checks alarms. Context-help mode installs an application-wide event
 * filter that turns the next click or command into a help page.
 */
#include "app/organizer_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>

#include "app/about_dlg.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/new_document_dlg.h"
#include "app/pad_frame.h"
#include "app/status_line.h"
#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "platform/idle_driver.h"
#include "platform/settings_access.h"
#include "platform/view.h"
#include "resources/resources.h"
#include "store/alarm_watchers.h"
#include "store/leftover_recovery.h"
#include "store/list_doc.h"
#include "store/status_counts.h"
#include "store/working_folder.h"

namespace ledgerly {

namespace {}  // namespace

COrganizerApp::COrganizerApp(QString settingsPath, ShellHooks hooks)
    : Application(QStringLiteral("Ledgerly"), std::move(settingsPath)), hooks_(std::move(hooks)) {
    initResources();
    // The desktop session ends: only the save questions, no placement and no settings.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Questions are asked only when the session manager allows it; a refused save cancels the
        // session's end, and release lets other clients interact again.
        if (manager.allowsInteraction()) {
            if (!saveAllModified()) {
                manager.cancel();
            }
            manager.release();
        }
    });
}

COrganizerApp::~COrganizerApp() {
    leaveHelpMode();
    // Help mode is left first, so the override cursor and the event filter are removed before the
    // frame is deleted.
    delete frame_;
}

COrganizerApp* COrganizerApp::instance() {
    return qobject_cast<COrganizerApp*>(Application::instance());
}

bool COrganizerApp::initInstance(const QStringList& args, unsigned requestedShow) {
    const ResourceSet& res = ledgerlyResources();
    // Every dialog: light grey with black text.
    QPalette grey = QApplication::palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    grey.setColor(QPalette::WindowText, Qt::black);
    // This palette applies only to QDialog and the widgets derived from it.
    QApplication::setPalette(grey, "QDialog");

    // Kept so that exitInstance can compare the child show state at exit against the value read
    // here.
    showCmdAsRead_ = settings::readShowCmd(profile());
    CPadFrame::setShowState(showCmdAsRead_);

    registerDocumentKinds(*this);

    frame_ = new CMainFrame(res, profile());
    frame_->onCloseTables = [this] {
        if (hooks_.closeAllTables) {
            hooks_.closeAllTables();
        }
    };
    frame_->onFrameClosed = [this] {
        if (help_) {
            help_->close();
        }
        // quit is called only while exec is running, so a close during start-up leaves run() to
        // find the frame hidden.
        if (running_) {
            QApplication::quit();
        }
    };
    // The per-run counters start from zero before the engine hook runs.
    CListDoc::workingCopyCounter() = 0;
    statusCounts() = {};
    CListDoc::fileVersion() = res.string(res::StrVersion);
    if (hooks_.initEngine) {
        hooks_.initEngine();
    }

    frame_->restorePlacement(requestedShow);

    loadStdProfileSettings();
    if (hooks_.loadTextSettings) {
        hooks_.loadTextSettings(profile());
    }
    if (hooks_.loadPageSetup) {
        hooks_.loadPageSetup(profile());
    }
    onIdle(0);  // the status line is filled before the first document or the chooser

    frame_->activateWindow();
    // Working copies of a run that crashed are offered back before anything else opens.
    offerLeftoverWorkingCopies(*this, WorkingFolder::current());
    // All arguments are joined with single spaces into one path: "a" and "b.txt" open "a b.txt".
    const QString path = args.join(QLatin1Char(' '));
    if (!path.isEmpty()) {
        openDocumentFile(path);
    } else {
        onFileNew();
    }
    // The idle driver starts only after the first document or the chooser, and exitInstance stops
    // it before anything else.
    idleDriver().start();
    return true;
}

void COrganizerApp::exitInstance() {
    idleDriver().stop();
    if (hooks_.savePageSetup) {
        hooks_.savePageSetup(profile());
    }
    if (hooks_.saveTextSettings) {
        hooks_.saveTextSettings(profile());
    }
    settings::writeShowCmd(profile(), CPadFrame::showState(), showCmdAsRead_);
    // The value as read now follows what was just written, so later comparisons start from it.
    showCmdAsRead_ = CPadFrame::showState();
    saveStdProfileSettings();
    // The working folder is removed last, after every setting is saved.
    WorkingFolder::current().remove();
}

int COrganizerApp::run(const QStringList& args) {
    if (!initInstance(args)) {
        return 1;
    }
    int rc = 0;
    // A frame already closed during start-up skips the event loop, and exitInstance still runs.
    if (frame_->isVisible()) {
        reportFirstIdle();
        running_ = true;
        rc = QApplication::exec();
        running_ = false;
    }
    exitInstance();
    return rc;
}

void COrganizerApp::reportFirstIdle() {
    // For the whole-program benchmark: LEDGERLY_REPORT_IDLE=1 prints one line to stderr once
    // start-up is done, the windows painted and the loop idle; "exit" then closes the program.
    const QByteArray mode = qgetenv("LEDGERLY_REPORT_IDLE");
    if (mode.isEmpty()) {
        return;
    }
    // A zero-delay timer fires once the loop processes events, after start-up painting; onIdle
    // refreshes the panes first, so the printed counts are current.
    QTimer::singleShot(0, this, [this, mode] {
        onIdle(0);
        std::fprintf(stderr, "ledgerly: idle: %s\n", frame_->paneText(0).toLocal8Bit().constData());
        std::fflush(stderr);
        if (mode == "exit") {
            frame_->close();  // as the user closes it: the working copies go too
        }
    });
}

HelpWindow* COrganizerApp::helpWindow() {
    if (!help_) {
        help_ = std::make_unique<HelpWindow>();
        if (frame_ != nullptr) {
            // First shown beside the frame's right edge, over the document windows.
            QRect f = frame_->geometry();
            // The help window sits 16 pixels inside the frame's right edge and 48 below its top.
            help_->move(f.right() - help_->width() - 16, f.top() + 48);
        }
    }
    return help_.get();
}

void COrganizerApp::onFileNew() {
    // With fewer than two templates there is no kind to choose, so the base New runs.
    if (docTemplates().size() < 2) {
        Application::onFileNew();
        return;
    }
    CNewDocumentDlg dlg(frame_);
    int choice = dlg.run();
    // Dialog ids map to template indices (text 0, telephones 1, glossaries 2, reminders 3), so the
    // templates have to be registered in that order.
    int index = 0;  // text
    switch (choice) {
        case CNewDocumentDlg::IdCancel:
            return;
        case CNewDocumentDlg::IdOpen:
            onFileOpen();
            return;
        case CNewDocumentDlg::IdTelephones:
            index = 1;
            break;
        case CNewDocumentDlg::IdGlossaries:
            index = 2;
            break;
        case CNewDocumentDlg::IdReminders:
            index = 3;
            break;
        default:
            break;
    }
    docTemplates()[static_cast<size_t>(index)]->openDocumentFile(QString());
}

void COrganizerApp::onIdle(int count) {
    Application::onIdle(count);
    if (frame_ == nullptr) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const StatusCounts& counts = statusCounts();
    frame_->setPaneText(1, statusDateText(now.date()));
    // Pane 0 shows the visible and file counts, pane 1 the date and pane 2 the time.
    frame_->setPaneText(0, statusCountsText(counts.visibleCount, counts.fileCount));
    frame_->setPaneText(2, statusTimeText(now.time()));
    alarmWatchers().checkAll();
}

bool COrganizerApp::onCommand(int id) {
    switch (id) {
        case cmd::AppAbout:
            showAbout();
            return true;
        case res::PageSetup:
            // The command counts as handled even without a hook, so it is not passed on.
            if (hooks_.showPageSetup) {
                hooks_.showPageSetup(frame_);
            }
            return true;
        case cmd::FilePrintSetup:
            if (hooks_.showPrintSetup) {
                hooks_.showPrintSetup(frame_);
            }
            return true;
        case cmd::HelpIndex:
        case cmd::DefaultHelp:
            showHelp(QStringLiteral("index"));
            return true;
        case cmd::HelpUsing:
            showHelp(QStringLiteral("using"));
            return true;
        case cmd::Help: {
            // The active view supplies the topic; no view, or an empty topic, falls back to the
            // index.
            View* v = frame_ != nullptr ? frame_->activeView() : nullptr;
            QString topic = v != nullptr ? v->helpTopic() : QString();
            showHelp(topic.isEmpty() ? QStringLiteral("index") : topic);
            return true;
        }
        case cmd::ContextHelp:
            enterHelpMode();
            return true;
        default:
            return Application::onCommand(id);
    }
}

bool COrganizerApp::onUpdateCommand(int id, CommandState& state) {
    switch (id) {
        case res::PageSetup:
            // Enabled only when the matching hook is set.
            return static_cast<bool>(hooks_.showPageSetup);
        case cmd::FilePrintSetup:
            return static_cast<bool>(hooks_.showPrintSetup);
        default:  // About and the help commands are always enabled (the command table says so)
            return Application::onUpdateCommand(id, state);
    }
}

void COrganizerApp::showAbout() {
    CAboutDlg dlg(SystemReport::gather(), frame_);
    dlg.exec();
}

void COrganizerApp::showHelp(const QString& page, const QString& anchor) {
    helpWindow()->showTopic(page, anchor);
}

// ---- context help

void COrganizerApp::enterHelpMode() {
    if (helpMode_) {
        return;
    }
    helpMode_ = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void COrganizerApp::leaveHelpMode() {
    if (!helpMode_) {
        return;
    }
    helpMode_ = false;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
}

bool COrganizerApp::interceptCommand(int id) {
    // In help mode, every command except ContextHelp is swallowed and opens the commands page,
    // anchored at its decimal id.
    if (!helpMode_ || id == cmd::ContextHelp) {
        return false;
    }
    leaveHelpMode();
    showHelp(QStringLiteral("commands"), QString::number(id));
    return true;
}

QString COrganizerApp::helpPageAt(QWidget* widget) const {
    // Walks up from the clicked widget: the nearest view gives its topic, a toolbar or status bar
    // gives "window", and anything else gives "index".
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* v = qobject_cast<View*>(w)) {
            QString topic = v->helpTopic();
            return topic.isEmpty() ? QStringLiteral("index") : topic;
        }
        if (qobject_cast<QToolBar*>(w) != nullptr || qobject_cast<QStatusBar*>(w) != nullptr) {
            return QStringLiteral("window");
        }
    }
    return QStringLiteral("index");
}

bool COrganizerApp::eventFilter(QObject* watched, QEvent* event) {
    if (!helpMode_) {
        return false;
    }
    // Escape ends help mode and the key press is consumed.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        leaveHelpMode();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || qobject_cast<QMenuBar*>(w) != nullptr ||
            qobject_cast<QMenu*>(w) != nullptr) {
            return false;  // menus open as usual; the chosen command is taken by interceptCommand
        }
        // A toolbar button shows its command's help.
        if (auto* button = qobject_cast<QToolButton*>(w);
            button != nullptr && button->defaultAction() != nullptr) {
            // The id comes from the action's "commandId" property; an action without that property
            // gives 0.
            int id = button->defaultAction()->property("commandId").toInt();
            leaveHelpMode();
            showHelp(QStringLiteral("commands"), QString::number(id));
            return true;
        }
        // Any other click is consumed, so it never reaches the widget, and the help for the
        // clicked area opens instead.
        QString page = helpPageAt(w);
        leaveHelpMode();
        showHelp(page);
        return true;
    }
    return false;
}

}  // namespace ledgerly
