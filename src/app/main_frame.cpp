/*
 * Places the main window from the stored "WindowPos" record and writes that record back on close.
 * restorePlacement fits the stored rectangle onto the primary screen's free area, or uses a
 * centred two-thirds rectangle when no record parses, and then applies the show command. For a
 * normal show it checks again once the window frame is known, and moves or shrinks the window so
 * the whole frame fits. currentPlacement builds the record from the window state, and onClosing
 * writes it before running the tables callback.
 */
#include "app/main_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/profile_file.h"
#include "platform/settings_access.h"

namespace ledgerly {

namespace {

QRect availableArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen, an 800 by 600 area at the origin is used, which gives a 533 by 400
    // default rectangle.
    return s != nullptr ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

// The system's default place: two thirds of the screen, centred.
QRect defaultRect(const QRect& screen) {
    QSize size(screen.width() * 2 / 3, screen.height() * 2 / 3);
    return QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size);
}
}  // namespace

CMainFrame::CMainFrame(const ResourceSet& resources, ProfileFile& profile, QWidget* parent)
    : MainFrame(resources, 1, parent), profile_(profile) {}

void CMainFrame::restorePlacement(unsigned requestedShow) {
    const QRect screen = availableArea();
    auto stored = WindowPlacement::parse(settings::readWindowPos(profile_));
    unsigned show = requestedShow;
    if (stored) {
        setGeometry(fitOnScreen(*stored, screen, defaultRect(screen)));
        // The final show command is taken from the stored record, given the one requested.
        show = stored->showCommandFor(requestedShow);
    } else {
        setGeometry(defaultRect(screen));
    }
    const QRect fallback = defaultRect(screen);
    switch (show) {
        case WindowPlacement::Maximized:
            showMaximized();
            break;
        case WindowPlacement::Minimized:
        case 6:  // minimize
        case 7:  // minimized without activation
            showMinimized();
            break;
        default:
            showNormal();
            // The window system's frame is known once shown: keep the whole frame on the screen.
            if (!screen.contains(frameGeometry())) {
                // These margins are the frame's border widths on each side; fitting the window
                // into the screen shrunk by them keeps the borders on screen too.
                QMargins m(geometry().left() - frameGeometry().left(),
                           geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(),
                           frameGeometry().bottom() - geometry().bottom());
                WindowPlacement inner;
                inner.setNormalRect(geometry());
                setGeometry(fitOnScreen(inner, screen.marginsRemoved(m), fallback));
            }
            break;
    }
}

WindowPlacement CMainFrame::currentPlacement() const {
    WindowPlacement p;
    Qt::WindowStates state = windowState();
    p.flags = (state & Qt::WindowMaximized) ? WindowPlacement::RestoreToMaximized : 0;
    p.showCmd = (state & Qt::WindowMinimized)   ? WindowPlacement::Minimized
                : (state & Qt::WindowMaximized) ? WindowPlacement::Maximized
                                                : WindowPlacement::Normal;
    QRect normal = geometry();
    // While maximized or minimized, geometry() describes that state, so the restored rectangle is
    // taken from normalGeometry() when it is valid.
    if ((state & (Qt::WindowMaximized | Qt::WindowMinimized)) && normalGeometry().isValid()) {
        normal = normalGeometry();
    }
    p.setNormalRect(normal);
    return p;
}

void CMainFrame::onClosing() {
    settings::writeWindowPos(profile_, currentPlacement().format());
    if (onCloseTables) {
        onCloseTables();
    }
}

void CMainFrame::onClosed() {
    if (onFrameClosed) {
        onFrameClosed();
    }
}

}  // namespace ledgerly
