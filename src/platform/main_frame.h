#pragma once
// MainFrame: the MDI main window. It builds its menus, accelerator tables, toolbar and five-pane
// status bar from a ResourceSet, switches menu and accelerators with the active child's kind,
// and routes every command: active view, its document, the frame, then the application; the
// first that handles it wins. The same route answers enabled/checked states (when a menu opens
// and, for the toolbar, on every idle pass); a command nobody handles is disabled, unless the
// resources mark it always enabled.
#include <QMainWindow>
#include <map>
#include <vector>

#include "platform/command_target.h"
#include "platform/resource_set.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QShortcut;
class QToolBar;

namespace ledgerly {

class ChildFrame;
class Document;
class View;

class MainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    static constexpr int PaneCount = 5;

    // `resourceId` names the menu, accelerator table, icon and title string used while no
    // document window is open.
    MainFrame(const ResourceSet& resources, int resourceId = 1, QWidget* parent = nullptr);
    ~MainFrame() override;

    const ResourceSet& resources() const { return res_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolBar() const { return toolBar_; }

    ChildFrame* activeChild() const;
    View* activeView() const;
    Document* activeDocument() const;
    std::vector<ChildFrame*> children() const;
    void addChild(ChildFrame* frame);
    void activateChild(ChildFrame* frame);
    // Gives the keyboard to the active child: to the widget of it that last had it, else its view.
    void focusActiveChild();

    // Command route and state.
    bool routeCommand(int id);
    CommandState queryCommand(int id, bool* handled = nullptr);

    // Status bar: 0 prompts and counts (stretches), 1 date, 2 time, 3 CAP, 4 NUM.
    QLabel* pane(int index) const;
    void setPaneText(int index, const QString& text);
    QString paneText(int index) const;
    // The prompt of a command (its string, up to a "\n") in pane 0.
    void showPrompt(int id);

    // Menus in use: the bar's popups for the active kind (or resource 1 with no document).
    int currentMenuId() const { return currentMenu_; }
    int currentAcceleratorId() const { return currentAccel_; }
    std::vector<QMenu*> currentMenus() const;
    // The action of a command in the current menus (nullptr if none); for tests and updates.
    QAction* menuAction(int id) const;
    // Brings enabled/checked/text of a menu's actions up to date (also done on show).
    void updateMenuState(QMenu* menu);
    void updateToolbarState();

    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;

    // Shows CAP and NUM as the X server has them now.
    void refreshLockKeys();

signals:
    void activeChildChanged(ChildFrame* frame);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Runs first when the frame is asked to close (the program writes its placement here).
    virtual void onClosing() {}
    // Runs after the documents agreed to close, before the frame goes.
    virtual void onClosed() {}
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLockKeys(quint32 xKeyState);
    void buildMenus(int menuId);
    QMenu* buildPopup(const MenuItemSpec& popupItem, QWidget* parent);
    void buildAccelerators(int tableId);
    void buildToolBar();
    void buildStatusBar();
    void onSubWindowActivated(QMdiSubWindow* window);
    void selectResources(int menuId, int accelId);
    void fillRecentFiles(QMenu* menu);
    void fillWindowList(QMenu* menu);
    void updateTitle();

    const ResourceSet& res_;
    int resourceId_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* panes_[PaneCount] = {};
    std::map<int, std::vector<QMenu*>> menus_;
    std::map<int, std::vector<QShortcut*>> accels_;
    int currentMenu_ = 0;
    int currentAccel_ = 0;
    ChildFrame* lastActive_ = nullptr;
    QMetaObject::Connection titleWatch_;  // the active document's title, shown in the caption
};

}  // namespace ledgerly
