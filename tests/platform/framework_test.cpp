// The framework driven headless: templates, documents, the command route, closing and saving.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <map>

#include "platform/framework.h"
#include "test_env.h"

using namespace ledgerly;

namespace {

// kViewCmd is handled only by TestView and kDocCmd only by TestDoc. kBothCmd is handled by both,
// so its log line shows which one the route reached first. kNobodyCmd has no handler, and
// kAlwaysCmd has none either but is listed as always enabled.
constexpr int kViewCmd = 40001;
constexpr int kDocCmd = 40002;
constexpr int kBothCmd = 40003;
constexpr int kNobodyCmd = 40004;
constexpr int kAlwaysCmd = 40005;

// g_log records every handler call made by documents and views; SetUp clears it, so each test sees
// only its own calls.
struct Log {
    std::vector<QString> lines;
};
Log g_log;

class TestDoc : public Document {
public:
    bool failOpen = false;
    // The file name is logged before success is decided, so a refused open still shows up in the
    // log; opening fails when failOpen is set or the path ends in bad.tst.
    bool onOpenDocument(const QString& path) override {
        g_log.lines.push_back("open " + QFileInfo(path).fileName());
        return !failOpen && !path.endsWith("bad.tst");
    }
    // Clears the modified flag as a completed save does, then reports success.
    bool onSaveDocument(const QString& path) override {
        g_log.lines.push_back("save " + QFileInfo(path).fileName());
        setModified(false);
        return true;
    }
    // Ids other than its two go to Document::onCommand, so the base class still gets the commands
    // it handles itself.
    bool onCommand(int id) override {
        if (id == kDocCmd || id == kBothCmd) {
            g_log.lines.push_back("doc " + QString::number(id));
            return true;
        }
        return Document::onCommand(id);
    }
    bool onUpdateCommand(int id, CommandState& s) override {
        return id == kDocCmd || id == kBothCmd || Document::onUpdateCommand(id, s);
    }
};

class TestView : public View {
public:
    using View::View;
    bool enabled = true;
    // Returning false for other ids lets the route go on to the document.
    bool onCommand(int id) override {
        if (id == kViewCmd || id == kBothCmd) {
            g_log.lines.push_back("view " + QString::number(id));
            return true;
        }
        return false;
    }
    // The enabled field lets a test switch kViewCmd off; kViewCmd reports checked and kBothCmd
    // unchecked, which updateMenuState copies into the menu.
    bool onUpdateCommand(int id, CommandState& s) override {
        if (id == kViewCmd || id == kBothCmd) {
            s.enabled = enabled;
            s.checked = id == kViewCmd;
            return true;
        }
        return false;
    }
};

ResourceSet makeResources() {
    ResourceSet r;
    r.strings = {{1, "Prog"}, {cmd::FileNew, "Create a new document\nNew"}};
    using M = MenuItemSpec;
    M newItem = M::command(cmd::FileNew, "&New");
    newItem.shortcut = QKeySequence("Ctrl+N");
    M file = M::submenu("&File", {newItem, M::command(cmd::FileOpen, "&Open..."), M::separator(),
                                  M::command(cmd::RecentFile1, "Recent File", true), M::separator(),
                                  M::command(cmd::AppExit, "E&xit")});
    // The view command's menu shows its key; the table binds it.
    M viewItem = M::command(kViewCmd, "View cmd");
    viewItem.shortcut = QKeySequence("Ctrl+K");
    M kind = M::submenu("&Kind", {viewItem, M::command(kNobodyCmd, "Nobody")});
    r.menus[1] = {file};
    r.menus[7] = {file, kind};
    r.accelerators[1] = {{QKeySequence("Ctrl+N"), cmd::FileNew}};
    r.accelerators[7] = {{QKeySequence("Ctrl+K"), kViewCmd}};
    r.toolbar = {cmd::FileNew, 0, kViewCmd};
    r.alwaysEnabled = {kAlwaysCmd};
    // Paints id 7 red and every other id blue, so a test can tell a window's icon came from its
    // kind.
    r.icon = [](int id) {
        QPixmap pm(16, 16);
        pm.fill(id == 7 ? Qt::red : Qt::blue);
        return QIcon(pm);
    };
    return r;
}

class Framework : public ::testing::Test {
protected:
    // The template strings are split at newlines: the second field is the untitled title base that
    // gets a number, the fourth is the open filter and the fifth is the extension added on save.
    // Both templates are registered before the frame is built.
    void SetUp() override {
        g_log.lines.clear();
        dir_ = QString::fromStdString(test::freshDir("framework"));
        app_ = std::make_unique<Application>("Prog", dir_ + "/prog.ini");
        app_->addDocTemplate(std::make_unique<DocTemplate>(
            7, "\nKind: Untitled\nKind\nKind Files (*.tst)\n.tst\nKindType\nKind Type",
            [] { return new TestDoc; }, [](Document* d) { return new TestView(d); }));
        app_->addDocTemplate(std::make_unique<DocTemplate>(
            8, "\nOther: Untitled\nOther\nOther Files (*.oth)\n.oth\nOtherType\nOther Type",
            [] { return new TestDoc; }, [](Document* d) { return new TestView(d); }));
        frame_ = new MainFrame(res_);
        frame_->show();
    }
    // The No answer keeps a modified document from blocking the close. Deferred deletes are
    // flushed so windows are destroyed before the Application.
    void TearDown() override {
        ScopedMessageAnswer no(MessageBox::IdNo);
        frame_->close();
        delete frame_;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }
    // Indexes follow registration order: 0 is kind 7 (.tst) and 1 is kind 8 (.oth).
    DocTemplate* kind(int i) { return app_->docTemplates()[i].get(); }
    // Creates an empty file and returns its full path.
    QString makeFile(const QString& name) {
        QFile f(dir_ + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }

    // Tests may change res_ after the frame is built; WindowMenuListsOpenWindows relies on the
    // frame reading the menus when the active kind changes.
    ResourceSet res_ = makeResources();
    QString dir_;
    std::unique_ptr<Application> app_;
    MainFrame* frame_ = nullptr;
};

}  // namespace

// Numbering is counted per template, and the newest window is the active one, so the frame title
// names the Other document.
TEST_F(Framework, UntitledDocumentsAreNumberedPerKind) {
    EXPECT_EQ(kind(0)->openDocumentFile({})->title(), "Kind: Untitled1");
    EXPECT_EQ(kind(0)->openDocumentFile({})->title(), "Kind: Untitled2");
    EXPECT_EQ(kind(1)->openDocumentFile({})->title(), "Other: Untitled1");
    EXPECT_EQ(frame_->children().size(), 3u);
    EXPECT_EQ(frame_->windowTitle(), "Prog - Other: Untitled1");
    // Child 0 is the first kind-7 window, so its icon is the red one.
    QImage icon = frame_->children()[0]->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(icon.pixel(8, 8)), QColor(Qt::red));  // the kind's own icon
}

TEST_F(Framework, MenusAndKeysFollowTheActiveKind) {
    EXPECT_EQ(frame_->currentMenuId(), 1);
    Document* doc = kind(0)->openDocumentFile({});
    EXPECT_EQ(frame_->currentMenuId(), 7);
    EXPECT_EQ(frame_->currentAcceleratorId(), 7);
    ASSERT_NE(frame_->menuAction(kViewCmd), nullptr);
    // onCloseDocument deletes its window later, so deferred deletes must be flushed before the
    // menus fall back to set 1.
    doc->onCloseDocument();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame_->currentMenuId(), 1);
    EXPECT_EQ(frame_->menuAction(kViewCmd), nullptr);
    EXPECT_EQ(frame_->windowTitle(), "Prog");
}

// The view comes first on the route: kBothCmd stops at the view, while kDocCmd passes the view,
// which returns false, and reaches the document.
TEST_F(Framework, CommandGoesToFirstHandlerOnTheRoute) {
    kind(0)->openDocumentFile({});
    EXPECT_TRUE(frame_->routeCommand(kBothCmd));
    EXPECT_TRUE(frame_->routeCommand(kDocCmd));
    EXPECT_EQ(g_log.lines, (std::vector<QString>{"view 40003", "doc 40002"}));
}

// queryCommand reports through the out-parameter whether any handler answered.
TEST_F(Framework, UnhandledOrDisabledCommandsDoNotRun) {
    bool handled = true;
    EXPECT_FALSE(frame_->queryCommand(kNobodyCmd, &handled).enabled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(frame_->routeCommand(kViewCmd));  // no view open
    kind(0)->openDocumentFile({});
    // With the view reporting the command disabled, routeCommand refuses it even though the view's
    // onCommand would take it.
    auto* view = static_cast<TestView*>(frame_->activeView());
    view->enabled = false;
    EXPECT_FALSE(frame_->routeCommand(kViewCmd));
    EXPECT_TRUE(g_log.lines.empty());
}

// The same checks run first with no document and then with one open; being listed as always
// enabled counts as handled.
TEST_F(Framework, CommandNobodyAnswersIsEnabledOnlyWhenMarkedAlways) {
    for (bool withDocument : {false, true}) {
        if (withDocument) {
            kind(0)->openDocumentFile({});
        }
        bool handled = false;
        EXPECT_TRUE(frame_->queryCommand(kAlwaysCmd, &handled).enabled) << withDocument;
        EXPECT_TRUE(handled);
        EXPECT_FALSE(frame_->queryCommand(kNobodyCmd).enabled) << withDocument;
    }
}

// A screen reader names a menu item by its text and announces its key apart, so the key is no
// part of the text.
TEST_F(Framework, MenuItemIsNamedByItsTextAndCarriesItsKeyApart) {
    // Menu 1 of set 7 is the Kind submenu, whose first item is View cmd.
    kind(0)->openDocumentFile({});
    QMenu* menu = frame_->currentMenus()[1];
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(iface, nullptr);
    ASSERT_GE(iface->childCount(), 1);
    QAccessibleInterface* item = iface->child(0);
    EXPECT_EQ(item->text(QAccessible::Name), "View cmd");
    EXPECT_EQ(item->text(QAccessible::Accelerator), QKeySequence("Ctrl+K").toString());
    EXPECT_EQ(frame_->menuAction(kViewCmd)->text(), "View cmd");
}

// updateMenuState asks the route for each item's state and copies enabled and checked into the
// actions.
TEST_F(Framework, MenuShowsStatesAndToolbarFollowsIdle) {
    kind(0)->openDocumentFile({});
    QAction* a = frame_->menuAction(kViewCmd);
    QMenu* menu = frame_->currentMenus()[1];
    frame_->updateMenuState(menu);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(frame_->menuAction(kNobodyCmd)->isEnabled());
    static_cast<TestView*>(frame_->activeView())->enabled = false;
    // Only the idle pass refreshes the toolbar; its actions are named "tool" followed by the
    // command id.
    app_->onIdle(0);
    QAction* tool = frame_->findChild<QAction*>("tool40001");
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->isEnabled());
}

// The key event is only delivered once the window is active; Ctrl+K is found in table 7 and runs
// kViewCmd on the view.
TEST_F(Framework, AcceleratorRunsTheCommandOfTheActiveTable) {
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
    kind(0)->openDocumentFile({});
    QTest::keyClick(frame_->activeView(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(g_log.lines, std::vector<QString>{"view 40001"});
}

// Pane 0 shows only the prompt, the part of the string before the newline.
TEST_F(Framework, PromptShowsInPaneZero) {
    frame_->showPrompt(cmd::FileNew);
    EXPECT_EQ(frame_->paneText(0), "Create a new document");
}

// Changing the clock text to another of the same length must not re-lay out the status bar or
// repaint the other panes.
TEST_F(Framework, ClockTickRepaintsOnlyItsPane) {
    // Counts repaints of each pane and new layouts of the status bar.
    struct Counter : QObject {
        std::map<QObject*, int> paints;
        int layouts = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                ++paints[o];
            } else if (e->type() == QEvent::LayoutRequest) {
                ++layouts;
            }
            return false;
        }
    } counter;
    frame_->setPaneText(1, "Wednesday, January 05, 1994");
    frame_->setPaneText(2, "01:05:08 PM");
    // Waits for exposure and lets the first paints happen before the filters are installed, so
    // only the updates are counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_));
    QApplication::processEvents();
    QWidget* bar = frame_->pane(0)->parentWidget();
    bar->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i) {
        frame_->pane(i)->installEventFilter(&counter);
    }
    for (const char* time : {"01:05:09 PM", "01:05:10 PM", "01:11:11 PM"}) {
        frame_->setPaneText(2, time);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.layouts, 0);
    EXPECT_EQ(counter.paints[frame_->pane(0)], 0);
    EXPECT_EQ(counter.paints[frame_->pane(1)], 0);
    EXPECT_GE(counter.paints[frame_->pane(2)], 1);
}

// Cancel keeps both the document and its window. On Yes, an untitled document asks for a name: the
// proposed name drops the kind prefix and adds the extension, and the saved path joins the recent
// files.
TEST_F(Framework, ClosingModifiedDocumentAsksAndCancelKeepsIt) {
    Document* doc = kind(0)->openDocumentFile({});
    doc->setModified();
    {
        ScopedMessageAnswer cancel(MessageBox::IdCancel);
        EXPECT_FALSE(frame_->activeChild()->close());
        ASSERT_EQ(cancel.asked().size(), 1u);
        EXPECT_EQ(cancel.asked()[0].text, "Save changes to Kind: Untitled1?");
    }
    EXPECT_EQ(frame_->children().size(), 1u);
    QString saved = dir_ + "/named.tst";
    auto oldDialog = FileDialog::setAnswerer([&](const FileDialog::Request& r) {
        EXPECT_EQ(r.mode, FileDialog::Save);
        EXPECT_EQ(r.initialPath, "Untitled1.tst");
        return dir_ + "/named";  // the kind's extension is added
    });
    {
        ScopedMessageAnswer yes(MessageBox::IdYes);
        frame_->activeChild()->close();
    }
    // Restores the previous answerer so later tests see the original dialog behaviour.
    FileDialog::setAnswerer(oldDialog);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_log.lines, std::vector<QString>{"save named.tst"});
    EXPECT_TRUE(frame_->children().empty());
    EXPECT_EQ(app_->recentFiles().entries(), QStringList{saved});
}

// Cancelling a save prompt during the frame's close stops the whole close.
TEST_F(Framework, FrameCloseCancelledBySavePromptKeepsRunning) {
    kind(0)->openDocumentFile({})->setModified();
    ScopedMessageAnswer cancel(MessageBox::IdCancel);
    EXPECT_FALSE(frame_->close());
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(frame_->children().size(), 1u);
}

// The extension is matched without regard to case, so .OTH picks kind 8. Opening the same path
// again returns the open document and makes no new window, and the frame title follows a later
// setTitle.
TEST_F(Framework, OpenPicksKindByExtensionAndReusesOpenDocument) {
    QString path = makeFile("list.OTH");
    Document* doc = app_->openDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->docTemplate(), kind(1));
    EXPECT_EQ(doc->title(), "list.OTH");
    EXPECT_EQ(app_->openDocumentFile(path), doc);
    EXPECT_EQ(frame_->windowTitle(), "Prog - list.OTH");
    doc->setTitle("renamed.oth");
    EXPECT_EQ(frame_->windowTitle(), "Prog - renamed.oth");
    EXPECT_EQ(frame_->children().size(), 1u);
    EXPECT_EQ(app_->recentFiles().entries(), QStringList{path});
}

// The three failures are a missing file, a file the kind refuses and a folder; two messages are
// shown, the first the not-found text under the program's caption.
TEST_F(Framework, OpenFailuresLeaveNoWindow) {
    ScopedMessageAnswer ok(MessageBox::IdOk);
    EXPECT_EQ(app_->openDocumentFile(dir_ + "/missing.tst"), nullptr);
    EXPECT_EQ(app_->openDocumentFile(makeFile("bad.tst")), nullptr);  // the kind refuses it
    EXPECT_EQ(app_->openDocumentFile(dir_), nullptr);                 // a folder
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame_->children().empty());
    ASSERT_EQ(ok.asked().size(), 2u);
    EXPECT_EQ(ok.asked()[0].text, dir_ + "/missing.tst was not found.");
    EXPECT_EQ(ok.asked()[0].caption, "Prog");
}

// The filters of every template, in registration order, are joined with ";;" and All Files is
// added at the end.
TEST_F(Framework, OpenCommandOffersEveryFilterAndAllFiles) {
    QString seen;
    auto old = FileDialog::setAnswerer([&](const FileDialog::Request& r) {
        seen = r.filters;
        return QString();
    });
    frame_->routeCommand(cmd::FileOpen);
    FileDialog::setAnswerer(old);
    EXPECT_EQ(seen, "Kind Files (*.tst);;Other Files (*.oth);;All Files (*)");
}

// With no entries the placeholder shows disabled. An entry's text is "&1 " plus the path with each
// & doubled, so Qt shows a literal & instead of a mnemonic. Triggering the entry opens the file
// through the kind's onOpenDocument.
TEST_F(Framework, RecentFileMenuShowsEntriesOrPlaceholder) {
    QMenu* file = frame_->currentMenus()[0];
    frame_->updateMenuState(file);
    QAction* placeholder = frame_->menuAction(cmd::RecentFile1);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text(), "Recent File");
    EXPECT_FALSE(placeholder->isEnabled());
    QString path = makeFile("a&b.tst");
    app_->addToRecentFileList(path);
    frame_->updateMenuState(file);
    QAction* entry = frame_->menuAction(cmd::RecentFile1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&1 " + QString(path).replace("&", "&&"));
    entry->trigger();
    EXPECT_EQ(g_log.lines, std::vector<QString>{"open a&b.tst"});
}

// Loading and then saving an untouched list writes nothing, so the file is never created.
TEST(RecentFileList, KeepsFourMostRecentAndWritesOnlyChanges) {
    QString ini = QString::fromStdString(test::freshDir("recent")) + "/r.ini";
    ProfileFile profile(ini);
    RecentFileList list;
    list.load(profile);
    list.save(profile);
    EXPECT_FALSE(QFile::exists(ini));
    // Only four entries are kept, newest first: after /a to /e the list is e, d, c, b, and adding
    // /c again moves it to the front, giving c, e, d, b.
    for (const char* p : {"/a", "/b", "/c", "/d", "/e", "/c"}) {
        list.add(p);
    }
    EXPECT_EQ(list.entries(), (QStringList{"/c", "/e", "/d", "/b"}));
    list.save(profile);
    RecentFileList again;
    again.load(profile);
    EXPECT_EQ(again.entries(), list.entries());
}

// The path is longer than ProfileFile::MaxTextBytes in UTF-8, so saving must not cut it to the
// profile's text limit.
TEST(RecentFileList, LongPathsComeBackWhole) {
    QString ini = QString::fromStdString(test::freshDir("recentlong")) + "/r.ini";
    ProfileFile profile(ini);
    RecentFileList list;
    const QString deep = "/" + QString(150, 'd') + "/" + QString(150, 'e') + "/caf\u00e9 notes.phn";
    ASSERT_GT(deep.toUtf8().size(), ProfileFile::MaxTextBytes);
    list.add(deep);
    list.save(profile);
    RecentFileList again;
    again.load(profile);
    EXPECT_EQ(again.entries(), QStringList{deep});
}

// runOnce returns false and skips the callback while a modal dialog's loop or a popup menu is
// active.
TEST(IdleDriver, SkipsWhileModalDialogOrMenuIsOpen) {
    int calls = 0;
    IdleDriver idle([&](int) { ++calls; });
    EXPECT_TRUE(idle.runOnce());
    QDialog dialog;
    bool ranInside = true;
    // The timer fires inside exec's event loop, so runOnce is called while the dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        ranInside = idle.runOnce();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_FALSE(ranInside);
    EXPECT_EQ(calls, 1);
    QMenu menu;
    menu.addAction("item");
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_FALSE(idle.runOnce());  // a menu is open
    menu.close();
    EXPECT_TRUE(idle.runOnce());
    EXPECT_EQ(calls, 2);
    // The driver's polling interval is 250 ms.
    EXPECT_EQ(idle.intervalMs(), 250);
}

// The frame appends a numbered entry for each open window after the menu's own items and checks
// the active one, which is the second window opened.
TEST_F(Framework, WindowMenuListsOpenWindows) {
    MenuItemSpec win =
        MenuItemSpec::submenu("&Window", {MenuItemSpec::command(cmd::WindowCascade, "&Cascade")});
    res_.menus[7].push_back(win);
    kind(0)->openDocumentFile({});
    kind(0)->openDocumentFile({});
    QMenu* menu = frame_->currentMenus().back();
    frame_->updateMenuState(menu);
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            texts << a->text() + (a->isChecked() ? "*" : "");
        }
    }
    EXPECT_EQ(texts, (QStringList{"&Cascade", "&1 Kind: Untitled1", "&2 Kind: Untitled2*"}));
    // Action 2 is the first window entry, after Cascade and a separator; triggering it activates
    // that window.
    menu->actions()[2]->trigger();
    EXPECT_EQ(frame_->activeDocument()->title(), "Kind: Untitled1");
    frame_->updateMenuState(menu);
    EXPECT_EQ(menu->actions().size(), 4);  // the list is rebuilt, not added to
}
