/*
 * Builds the MDI main window from a ResourceSet and runs its menus, accelerator keys, toolbar and
 * status bar. Activating a child switches to the menu and key table of the child's document kind,
 * or back to the frame's own. Every menu item, key and toolbar button calls routeCommand, which
 * first asks queryCommand for the state along the route view, document, frame, application, and
 * then offers the command along that same route. Menus refresh their state, recent files and
 * window list each time they open, and the toolbar refreshes when updateToolbarState is called. On
 * X, an application-wide filter and a server query keep the CAP and NUM panes current.
 */
#include "platform/main_frame.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/application.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/view.h"

namespace ledgerly {

namespace {
// Dynamic property names on QActions: the command id, and marks for the recent-file and
// window-list entries, which are removed and rebuilt each time their menu opens.
constexpr const char* kId = "commandId";
constexpr const char* kRecent = "recentEntry";
constexpr const char* kWindowEntry = "windowEntry";
// The window list is numbered &1 to &9, so each entry keeps a one-digit mnemonic; children beyond
// the ninth are not listed.
constexpr int kMaxWindowEntries = 9;

// Actions without the property, such as separators and submenu entries, read as 0, which every
// caller treats as no command.
int idOf(const QAction* a) {
    return a->property(kId).toInt();
}

// X11 key-state bits of the lock keys (the platform tells them with every key event).
constexpr quint32 kXLockMask = 0x02;
constexpr quint32 kXNumLockMask = 0x10;

// The key state of the X server now, for the lock keys before any key is pressed; nothing on
// other platforms (offscreen tests).
std::optional<quint32> xKeyState() {
    // Asks the server for the pointer state, whose mask also carries the modifier and lock bits;
    // any missing piece gives nullopt, and the panes then stay as they are.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 =
        app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const quint32 mask = reply->mask;
    // xcb replies are allocated with malloc and belong to the caller.
    std::free(reply);
    return mask;
}
}  // namespace

// Menus and keys start as the frame's own; activating a child of some kind replaces them.
MainFrame::MainFrame(const ResourceSet& resources, int resourceId, QWidget* parent)
    : QMainWindow(parent), res_(resources), resourceId_(resourceId) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(res_.string(resourceId_));
    if (res_.icon) {
        setWindowIcon(res_.icon(resourceId_));
    }
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::onSubWindowActivated);
    buildToolBar();
    buildStatusBar();
    selectResources(resourceId_, resourceId_);
    // The lock-key filter reads X native modifiers, so it is installed only on the xcb platform.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        qApp->installEventFilter(this);
    }
    if (Application* app = Application::instance()) {
        app->setMainFrame(this);
    }
}

// Clears the application's pointer only while it still names this frame, so a newer frame stays
// registered.
MainFrame::~MainFrame() {
    if (Application* app = Application::instance(); app != nullptr && app->mainFrame() == this) {
        app->setMainFrame(nullptr);
    }
}

// ---- children

ChildFrame* MainFrame::activeChild() const {
    return qobject_cast<ChildFrame*>(mdi_->currentSubWindow());
}

View* MainFrame::activeView() const {
    ChildFrame* f = activeChild();
    return f != nullptr ? f->view() : nullptr;
}

Document* MainFrame::activeDocument() const {
    View* v = activeView();
    return v != nullptr ? v->document() : nullptr;
}

// Keeps the QMdiArea's list order and skips any subwindow that is not a ChildFrame.
std::vector<ChildFrame*> MainFrame::children() const {
    std::vector<ChildFrame*> all;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (auto* f = qobject_cast<ChildFrame*>(w)) {
            all.push_back(f);
        }
    }
    return all;
}

void MainFrame::addChild(ChildFrame* frame) {
    if (res_.icon && frame->docTemplate() != nullptr) {
        frame->setWindowIcon(res_.icon(frame->docTemplate()->resourceId()));
    }
    mdi_->addSubWindow(frame);
}

// Calls the handler itself as well; a second call through subWindowActivated finds the same
// lastActive_ and only refreshes the title.
void MainFrame::activateChild(ChildFrame* frame) {
    mdi_->setActiveSubWindow(frame);
    onSubWindowActivated(frame);
}

// Falls back to the frame when there is no child view, and to the view when the child's last focus
// widget is hidden or disabled.
void MainFrame::focusActiveChild() {
    ChildFrame* frame = activeChild();
    if (frame == nullptr || frame->view() == nullptr) {
        setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    QWidget* focus = frame->focusWidget();
    if (focus == nullptr || !focus->isVisible() || !focus->isEnabled()) {
        focus = frame->view();
    }
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

void MainFrame::onSubWindowActivated(QMdiSubWindow* window) {
    auto* frame = qobject_cast<ChildFrame*>(window);
    if (window == nullptr) {
        // Qt reports no active window when the frame itself loses focus; keep the current child.
        frame = activeChild();
    }
    // The same child again, for example after the frame regains focus, changes nothing but the
    // title.
    if (frame == lastActive_) {
        updateTitle();
        return;
    }
    // The previous view is told it lost activation, and its destroyed watch is dropped so that a
    // later destruction does not reset the new child.
    if (lastActive_ != nullptr && lastActive_->view() != nullptr) {
        disconnect(lastActive_, &QObject::destroyed, this, nullptr);
        lastActive_->view()->onActivateView(false);
    }
    lastActive_ = frame;
    if (frame != nullptr) {
        // When the active child is destroyed, the pointer is cleared before it dangles, and the
        // handler runs again to pick the next current child or fall back to the frame's own menus.
        connect(frame, &QObject::destroyed, this, [this](QObject* gone) {
            if (gone == lastActive_) {
                lastActive_ = nullptr;
                onSubWindowActivated(nullptr);
            }
        });
    }
    // Without a child, or with a child that has no template, the frame's own resource id serves
    // for both tables.
    int menuId = resourceId_;
    int accelId = resourceId_;
    if (frame != nullptr && frame->docTemplate() != nullptr) {
        menuId = frame->docTemplate()->menuId();
        accelId = frame->docTemplate()->acceleratorId();
    }
    selectResources(menuId, accelId);
    if (frame != nullptr && frame->view() != nullptr) {
        frame->view()->onActivateView(true);
    }
    // Only the active document's title changes reach the window title.
    disconnect(titleWatch_);
    if (Document* doc = activeDocument()) {
        titleWatch_ = connect(doc, &Document::titleChanged, this, &MainFrame::updateTitle);
    }
    updateTitle();
    emit activeChildChanged(frame);
}

// A resource string "Prog" and a document title "Book1" give "Prog - Book1"; without a document
// the title is "Prog" alone.
void MainFrame::updateTitle() {
    QString title = res_.string(resourceId_);
    if (Document* doc = activeDocument()) {
        title += QStringLiteral(" - ") + doc->title();
    }
    setWindowTitle(title);
}

// ---- commands

bool MainFrame::routeCommand(int id) {
    // The application may take a command before any state query, so an intercepted command runs
    // even when disabled.
    if (Application* app = Application::instance(); app != nullptr && app->interceptCommand(id)) {
        return true;
    }
    bool handled = false;
    // A command runs only if some target, or the alwaysEnabled set, claims it and it stays
    // enabled.
    if (!queryCommand(id, &handled).enabled || !handled) {
        return false;
    }
    // Each target is asked again in query order; the first whose onCommand returns true handles
    // the command, even when an earlier one claimed only its state.
    if (View* v = activeView(); v != nullptr && v->onCommand(id)) {
        return true;
    }
    if (Document* d = activeDocument(); d != nullptr && d->onCommand(id)) {
        return true;
    }
    if (onCommand(id)) {
        return true;
    }
    Application* app = Application::instance();
    return app != nullptr && app->onCommand(id);
}

// The first onUpdateCommand that returns true fixes the state, and the targets after it are not
// asked.
CommandState MainFrame::queryCommand(int id, bool* handled) {
    CommandState state;
    bool found = false;
    if (View* v = activeView(); v != nullptr && v->onUpdateCommand(id, state)) {
        found = true;
    } else if (Document* d = activeDocument(); d != nullptr && d->onUpdateCommand(id, state)) {
        found = true;
    } else if (onUpdateCommand(id, state)) {
        found = true;
    } else if (Application* app = Application::instance();
               app != nullptr && app->onUpdateCommand(id, state)) {
        found = true;
    }
    // Ids in alwaysEnabled count as claimed even when no target answers for them.
    if (!found && res_.alwaysEnabled.count(id) != 0) {
        found = true;
    }
    if (!found) {
        state.enabled = false;
    }
    // Callers that only want the state pass no flag.
    if (handled != nullptr) {
        *handled = found;
    }
    return state;
}

bool MainFrame::onCommand(int id) {
    switch (id) {
        case cmd::ViewToolbar:
            toolBar_->setVisible(!toolBar_->isVisible());
            return true;
        case cmd::ViewStatusBar:
            statusBar()->setVisible(!statusBar()->isVisible());
            return true;
        case cmd::WindowCascade:
            mdi_->cascadeSubWindows();
            return true;
        case cmd::WindowTile:
            mdi_->tileSubWindows();
            return true;
        case cmd::WindowArrange:
            // Minimized windows line up along the bottom by themselves; nothing to do.
            return true;
        default:
            return false;
    }
}

// isHidden, unlike isVisible, does not depend on the frame being shown, so the check marks are
// right before the window appears.
bool MainFrame::onUpdateCommand(int id, CommandState& state) {
    switch (id) {
        case cmd::ViewToolbar:
            state.checked = !toolBar_->isHidden();
            return true;
        case cmd::ViewStatusBar:
            state.checked = !statusBar()->isHidden();
            return true;
        case cmd::WindowCascade:
        case cmd::WindowTile:
        case cmd::WindowArrange:
            // Cascade, Tile and Arrange are enabled only while at least one child is open.
            state.enabled = !mdi_->subWindowList().isEmpty();
            return true;
        default:
            return false;
    }
}

// ---- menus and accelerators

QMenu* MainFrame::buildPopup(const MenuItemSpec& popupItem, QWidget* parent) {
    // Builds nested popups recursively, each parented to the menu above it, so deleting the top
    // menu deletes the whole tree.
    auto* menu = new QMenu(popupItem.text, parent);
    for (const MenuItemSpec& item : popupItem.popup) {
        if (item.isSeparator()) {
            menu->addSeparator();
        } else if (item.isPopup()) {
            menu->addMenu(buildPopup(item, menu));
        } else {
            QAction* a = menu->addAction(item.text);
            if (!item.shortcut.isEmpty()) {
                // Shown beside the text only: the accelerator tables bind the keys. A screen
                // reader names the item by its text and tells the key apart.
                a->setShortcut(item.shortcut);
                a->setShortcutContext(Qt::WidgetShortcut);
                a->setShortcutVisibleInContextMenu(true);
            }
            // The id property is what routing, state refresh and prompts read; the object name
            // "cmd<id>" makes an item findable by id.
            a->setProperty(kId, item.id);
            a->setObjectName(QStringLiteral("cmd%1").arg(item.id));
            // A grayed item starts disabled, but updateMenuState sets every item again from
            // queryCommand when the menu opens.
            if (item.grayed) {
                a->setEnabled(false);
            }
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] { routeCommand(id); });
        }
    }
    // State is refreshed on every opening, and hovering an item shows its prompt in pane 0.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenuState(menu); });
    connect(menu, &QMenu::hovered, this, [this](QAction* a) { showPrompt(idOf(a)); });
    return menu;
}

// Menus are built once per id and parented to the frame, so switching kinds reuses them.
void MainFrame::buildMenus(int menuId) {
    if (menus_.count(menuId) != 0) {
        return;
    }
    // The entry is made before the lookup, so an id with no menu caches an empty bar and is not
    // looked up again.
    std::vector<QMenu*>& bar = menus_[menuId];
    auto it = res_.menus.find(menuId);
    if (it == res_.menus.end()) {
        return;
    }
    for (const MenuItemSpec& popup : it->second) {
        bar.push_back(buildPopup(popup, this));
    }
}

// Each table's shortcuts are built once and kept; they stay disabled until selectResources picks
// their table.
void MainFrame::buildAccelerators(int tableId) {
    if (accels_.count(tableId) != 0) {
        return;
    }
    std::vector<QShortcut*>& keys = accels_[tableId];
    auto it = res_.accelerators.find(tableId);
    if (it == res_.accelerators.end()) {
        return;
    }
    for (const AccelSpec& a : it->second) {
        auto* sc = new QShortcut(a.key, this);
        // WindowShortcut lets a key fire while focus is anywhere in the frame, including inside an
        // MDI child.
        sc->setContext(Qt::WindowShortcut);
        sc->setEnabled(false);
        // Holding a key down runs its command once, not once per repeat.
        sc->setAutoRepeat(false);
        const int id = a.id;
        // A key whose command the active window does not handle does nothing.
        connect(sc, &QShortcut::activated, this, [this, id] { routeCommand(id); });
        keys.push_back(sc);
    }
}

// An id with no menu or key table falls back to the frame's own resources.
void MainFrame::selectResources(int menuId, int accelId) {
    if (res_.menus.count(menuId) == 0) {
        menuId = resourceId_;
    }
    if (res_.accelerators.count(accelId) == 0) {
        accelId = resourceId_;
    }
    if (menuId != currentMenu_) {
        buildMenus(menuId);
        menuBar()->clear();
        for (QMenu* m : menus_[menuId]) {
            menuBar()->addMenu(m);
        }
        currentMenu_ = menuId;
    }
    if (accelId != currentAccel_) {
        buildAccelerators(accelId);
        // Only the selected table stays enabled, so two tables that bind the same key never make
        // that key ambiguous in Qt, where neither shortcut would fire.
        for (auto& [table, keys] : accels_) {
            for (QShortcut* sc : keys) {
                sc->setEnabled(table == accelId);
            }
        }
        currentAccel_ = accelId;
    }
}

// Returns a copy, so callers may walk it while menus change.
std::vector<QMenu*> MainFrame::currentMenus() const {
    auto it = menus_.find(currentMenu_);
    return it == menus_.end() ? std::vector<QMenu*>{} : it->second;
}

// Searches the current bar depth first through its submenus and skips hidden actions; while recent
// files exist, the hidden placeholder is skipped, and the first recent entry answers for
// RecentFile1.
QAction* MainFrame::menuAction(int id) const {
    std::vector<QMenu*> todo = currentMenus();
    while (!todo.empty()) {
        QMenu* m = todo.back();
        todo.pop_back();
        for (QAction* a : m->actions()) {
            if (a->menu() != nullptr) {
                todo.push_back(a->menu());
            } else if (idOf(a) == id && a->isVisible()) {
                return a;
            }
        }
    }
    return nullptr;
}

// Entries from the last opening are removed with deleteLater, because this runs inside the menu's
// aboutToShow. With three files, actions RecentFile1 to RecentFile1+2 go in before the placeholder
// in list order and the placeholder is hidden; with none, only the placeholder shows.
void MainFrame::fillRecentFiles(QMenu* menu) {
    QAction* placeholder = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->property(kRecent).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        } else if (idOf(a) == cmd::RecentFile1) {
            placeholder = a;
        }
    }
    Application* app = Application::instance();
    // A menu without the placeholder only loses its old entries.
    if (placeholder == nullptr || app == nullptr) {
        return;
    }
    const RecentFileList& list = app->recentFiles();
    placeholder->setVisible(list.entries().isEmpty());
    for (int i = 0; i < list.entries().size(); ++i) {
        auto* a = new QAction(list.menuText(i), menu);
        const int id = cmd::RecentFile1 + i;
        a->setProperty(kId, id);
        a->setProperty(kRecent, true);
        a->setObjectName(QStringLiteral("cmd%1").arg(id));
        connect(a, &QAction::triggered, this, [this, id] { routeCommand(id); });
        menu->insertAction(placeholder, a);
    }
}

// Only the menu holding Cascade gets the list; every other menu just loses any old window entries.
void MainFrame::fillWindowList(QMenu* menu) {
    bool isWindowMenu = false;
    for (QAction* a : menu->actions()) {
        if (a->property(kWindowEntry).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        } else if (idOf(a) == cmd::WindowCascade) {
            isWindowMenu = true;
        }
    }
    std::vector<ChildFrame*> open = children();
    if (!isWindowMenu || open.empty()) {
        return;
    }
    // The open windows at the end of the Window menu, the active one checked.
    QAction* sep = menu->addSeparator();
    sep->setProperty(kWindowEntry, true);
    ChildFrame* active = activeChild();
    for (int i = 0; i < static_cast<int>(open.size()) && i < kMaxWindowEntries; ++i) {
        ChildFrame* f = open[static_cast<size_t>(i)];
        QString title = f->windowTitle();
        // A title "A&B" becomes "A&&B", so the ampersand shows as written and only the leading
        // number, as in "&3 A&&B", is a mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        a->setProperty(kWindowEntry, true);
        a->setCheckable(true);
        a->setChecked(f == active);
        // The child may close before the entry is chosen; the QPointer is then null and the entry
        // does nothing.
        QPointer<ChildFrame> target(f);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) {
                activateChild(target);
            }
        });
    }
}

void MainFrame::updateMenuState(QMenu* menu) {
    fillRecentFiles(menu);
    fillWindowList(menu);
    for (QAction* a : menu->actions()) {
        int id = idOf(a);
        // A submenu is enabled when at least one of its direct command items can run.
        if (QMenu* sub = a->menu()) {
            // A submenu none of whose commands can run is greyed as a whole.
            const QList<QAction*> items = sub->actions();
            a->setEnabled(std::any_of(items.begin(), items.end(), [this](QAction* item) {
                return idOf(item) != 0 && queryCommand(idOf(item)).enabled;
            }));
            continue;
        }
        if (id == 0) {
            continue;
        }
        if (id == cmd::RecentFile1 && !a->property(kRecent).toBool()) {
            a->setEnabled(false);  // the grayed "Recent File" placeholder
            continue;
        }
        CommandState s = queryCommand(id);
        a->setEnabled(s.enabled);
        // An item becomes checkable the first time its command reports checked, and from then on
        // each refresh sets its check mark.
        if (s.checked && !a->isCheckable()) {
            a->setCheckable(true);
        }
        if (a->isCheckable()) {
            a->setChecked(s.checked);
        }
        // An empty text keeps the item's current text.
        if (!s.text.isEmpty()) {
            a->setText(s.text);
        }
    }
}

// ---- toolbar and status bar

void MainFrame::buildToolBar() {
    // Ids are the toolbar's buttons in order; 0 stands for a separator.
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(16, 15));
    for (int id : res_.toolbar) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = toolBar_->addAction(res_.toolbarIcon ? res_.toolbarIcon(id) : QIcon(), {});
        QString s = res_.string(id);
        // The resource string holds the prompt on its first line and the tooltip on its second:
        // "Open a file\nOpen" gives the tooltip "Open", and a string without a second line, such
        // as "Save", is used whole.
        a->setToolTip(s.section(QLatin1Char('\n'), 1).isEmpty() ? s.section(QLatin1Char('\n'), 0, 0)
                                                                : s.section(QLatin1Char('\n'), 1));
        if (QWidget* button = toolBar_->widgetForAction(a)) {
            button->setAccessibleName(a->toolTip());  // what a screen reader announces
        }
        a->setProperty(kId, id);
        a->setObjectName(QStringLiteral("tool%1").arg(id));
        connect(a, &QAction::triggered, this, [this, id] { routeCommand(id); });
        connect(a, &QAction::hovered, this, [this, id] { showPrompt(id); });
    }
}

// Pane 0 holds prompts and stretches; panes 1 to 4 (date, time, CAP, NUM) sit fixed at the right.
void MainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < PaneCount; ++i) {
        panes_[i] = new QLabel(bar);
        panes_[i]->setObjectName(QStringLiteral("pane%1").arg(i));
        if (i > 0) {
            panes_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
    }
    // 250 and 75 pixels fitted the small status font the panes were designed for; with today's
    // fonts they grow to hold the longest date and time.
    const QFontMetrics fm = panes_[1]->fontMetrics();
    panes_[1]->setFixedWidth(
        std::max(250, fm.horizontalAdvance(QStringLiteral("Wednesday, September 30, 2026")) + 12));
    panes_[2]->setFixedWidth(
        std::max(75, fm.horizontalAdvance(QStringLiteral("00:00:00 PM")) + 12));
    // A pane fixed in both directions takes a new text without a new layout of the status bar,
    // which would repaint every pane: the clock changes its pane every second.
    for (int i : {1, 2}) {
        panes_[i]->setFixedHeight(panes_[i]->sizeHint().height());
    }
    // Resource texts for the indicators win; the defaults apply when they are empty.
    const QString cap = res_.string(cmd::IndicatorCaps).isEmpty() ? QStringLiteral("CAP")
                                                                  : res_.string(cmd::IndicatorCaps);
    const QString num = res_.string(cmd::IndicatorNum).isEmpty() ? QStringLiteral("NUM")
                                                                 : res_.string(cmd::IndicatorNum);
    for (int i : {3, 4}) {
        // Each indicator pane is wide enough for its text plus 8 pixels; the text is kept in a
        // property and shown only while its lock is on.
        panes_[i]->setMinimumWidth(panes_[i]->fontMetrics().horizontalAdvance(i == 3 ? cap : num) +
                                   8);
        panes_[i]->setAlignment(Qt::AlignCenter);
        panes_[i]->setProperty("indicator", i == 3 ? cap : num);
    }
    bar->addWidget(panes_[0], 1);
    for (int i = 1; i < PaneCount; ++i) {
        bar->addPermanentWidget(panes_[i]);
    }
}

QLabel* MainFrame::pane(int index) const {
    return index >= 0 && index < PaneCount ? panes_[index] : nullptr;
}

// An unchanged text is not set again, so nothing repaints.
void MainFrame::setPaneText(int index, const QString& text) {
    if (QLabel* p = pane(index); p != nullptr && p->text() != text) {
        p->setText(text);
    }
}

QString MainFrame::paneText(int index) const {
    QLabel* p = pane(index);
    return p != nullptr ? p->text() : QString();
}

// Only the first line of the command's string is the prompt.
void MainFrame::showPrompt(int id) {
    setPaneText(0, res_.string(id).section(QLatin1Char('\n'), 0, 0));
}

// Called from outside on every idle pass; it touches only the buttons whose state changed.
void MainFrame::updateToolbarState() {
    for (QAction* a : toolBar_->actions()) {
        if (int id = idOf(a); id != 0) {
            bool enabled = queryCommand(id).enabled;
            if (a->isEnabled() != enabled) {
                a->setEnabled(enabled);
            }
        }
    }
}

// ---- closing and lock keys

void MainFrame::closeEvent(QCloseEvent* event) {
    // onClosing runs even when the close is then cancelled; onClosed runs only after every
    // document has closed.
    onClosing();
    Application* app = Application::instance();
    if (app != nullptr && !app->saveAllModified()) {
        // Refusing to save any document keeps the window and all documents open.
        event->ignore();
        return;
    }
    if (app != nullptr) {
        app->closeAllDocuments();
    }
    onClosed();
    event->accept();
}

// Each pane shows its indicator text while its bit is set and is empty otherwise.
void MainFrame::showLockKeys(quint32 state) {
    setPaneText(
        3, (state & kXLockMask) != 0 ? panes_[3]->property("indicator").toString() : QString());
    setPaneText(
        4, (state & kXNumLockMask) != 0 ? panes_[4]->property("indicator").toString() : QString());
}

// When the server state cannot be read, the panes keep what they show.
void MainFrame::refreshLockKeys() {
    if (std::optional<quint32> state = xKeyState()) {
        showLockKeys(*state);
    }
}

// Shows the lock state at once, before the first key press.
void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    refreshLockKeys();
}

void MainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refreshLockKeys();  // the keys may have changed in another program
    }
}

// Sees key events for every window of the program; each press and release carries the lock bits of
// that moment. The event is always passed on.
bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        showLockKeys(static_cast<QKeyEvent*>(event)->nativeModifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace ledgerly
