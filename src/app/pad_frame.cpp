/*
 * Keeps one program-wide child show state, 1 for normal or 3 for maximized. It is set at start-up
 * and updated by every shown child's resizes and state changes. A new child opens maximized, or in
 * the normal state at least three quarters of the MDI viewport's size, for example 600 by 450 in
 * an 800 by 600 viewport.
 */
#include "app/pad_frame.h"

#include <QEvent>
#include <QMdiArea>
#include <QResizeEvent>

namespace ledgerly {

namespace {
int g_showState = 1;
constexpr int kMaximized = 3;
constexpr int kNormal = 1;
}  // namespace

CPadFrame::CPadFrame(QWidget* parent) : ChildFrame(parent) {}

int CPadFrame::showState() {
    return g_showState;
}

void CPadFrame::setShowState(int state) {
    g_showState = state;
}

void CPadFrame::showInitially() {
    if (g_showState == kMaximized) {
        showMaximized();
    } else {
        // A new window takes most of the free area, as the desktop's default size did.
        if (QMdiArea* area = mdiArea()) {
            QSize room = area->viewport()->size() * 3 / 4;
            resize(sizeHint().expandedTo(room));
        }
        show();
    }
    shown_ = true;
}

void CPadFrame::resizeEvent(QResizeEvent* event) {
    ChildFrame::resizeEvent(event);
    noteState();
}

void CPadFrame::changeEvent(QEvent* event) {
    ChildFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        noteState();
    }
}

void CPadFrame::noteState() {
    // Changes before showInitially, while the child is hidden, or while it is minimized leave the
    // state as it was.
    if (!shown_ || !isVisible() || isMinimized()) {
        return;
    }
    g_showState = isMaximized() ? kMaximized : kNormal;
}

}  // namespace ledgerly
