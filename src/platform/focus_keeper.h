#pragma once
// FocusKeeper: gives the keyboard back to the window a dialog came from, for every dialog and
// message box of the program.
//
// Under X with a window manager, closing a modal dialog makes the manager hand X focus to the
// window below. That FocusIn can reach Qt while the window still counts as blocked (the dialog's
// modality not yet lifted, or a short-lived progress window up in between); Qt then drops the
// activation, and as no second FocusIn comes, it believes none of the program's windows is
// active: key presses reach the window but no shortcut fires until the user clicks. The keeper
// therefore activates the window itself once the dialog is gone and the window is unblocked, and
// gives the keyboard back to the widget that had it (or, in the main frame, to the active child).
#include <QObject>

class QWidget;

namespace ledgerly {

class FocusKeeper : public QObject {
    Q_OBJECT
public:
    // Installs the keeper on the running QApplication (once; later calls do nothing).
    static void install();

    // Activates `window` and focuses its focus widget, unless another modal window or a popup
    // has the keyboard or another visible window of the program is active.
    static void restore(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusKeeper(QObject* parent) : QObject(parent) {}
    void restoreLater(QWidget* window);
};

}  // namespace ledgerly
