/*
 * Installs one application-wide event filter. After a dialog hides or a window stops being blocked
 * by a modal one, it gives the keyboard back to the window the dialog came from. The work waits
 * one event-loop pass and then checks the state at that time: no other modal dialog or popup, and
 * no other visible window of ours active. Focus goes to the window's last focus widget, or, for
 * the main frame, to its active child when that widget is hidden or disabled.
 */
#include "platform/focus_keeper.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/main_frame.h"

namespace ledgerly {

namespace {

bool isDialogWindow(const QWidget* w) {
    // A window counts as a dialog by its window type, or by being a QDialog whatever its flags.
    return w->isWindow() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Sheet ||
                             qobject_cast<const QDialog*>(w) != nullptr);
}

// The window a dialog belongs to: its parent's window, else the program's main frame.
QWidget* originOf(const QWidget* dialog) {
    if (QWidget* parent = dialog->parentWidget()) {
        return parent->window();
    }
    // A parentless dialog returns to the first visible MainFrame among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainFrame*>(w) != nullptr && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

void FocusKeeper::install() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // One FocusKeeper per application: a later install finds the first as a direct child and
    // returns.
    if (app == nullptr || app->findChild<FocusKeeper*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    app->installEventFilter(new FocusKeeper(app));
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events pass untouched, and every event still goes on, as the filter returns false.
    if ((type == QEvent::Hide || type == QEvent::WindowUnblocked) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (type == QEvent::WindowUnblocked && w->isWindow()) {
            restoreLater(w);
        } else if (type == QEvent::Hide && isDialogWindow(w)) {
            restoreLater(originOf(w));
        }
    }
    return false;
}

void FocusKeeper::restoreLater(QWidget* window) {
    // originOf gives nullptr when no main frame is visible.
    if (window == nullptr) {
        return;
    }
    // After the dialog's hide and the end of its modality have been processed.
    QTimer::singleShot(0, this, [target = QPointer<QWidget>(window)] { restore(target); });
}

void FocusKeeper::restore(QWidget* window) {
    // The QPointer makes a window deleted before the timer fired arrive as nullptr, caught here.
    if (window == nullptr || !window->isVisible() || window->isMinimized()) {
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // Another modal dialog or an open popup keeps the keyboard.
    if ((modal != nullptr && modal != window) || QApplication::activePopupWidget() != nullptr) {
        return;
    }
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != window && active->isVisible()) {
        return;  // the user is in another window of ours
    }
    // The window is activated only when it is not already active.
    if (active != window) {
        QApplication::setActiveWindow(window);
        window->activateWindow();
    }
    QWidget* focus = window->focusWidget();
    // Focus goes back only to a widget that can take it.
    if (focus != nullptr && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    } else if (auto* frame = qobject_cast<MainFrame*>(window)) {
        frame->focusActiveChild();
    }
}

}  // namespace ledgerly
