#include "store/busy_cursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <optional>

namespace ledgerly {

namespace {

QPixmap drawFinger(int n) {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    // Palm and three folded fingers.
    QPainterPath palm;
    palm.addRoundedRect(QRectF(9.5, 15.5, 17, 13), 4, 4);
    p.drawPath(palm);
    for (int k = 0; k < 3; ++k) {
        p.drawRoundedRect(QRectF(13.5 + k * 4.3, 12.5, 4.3, 6), 2, 2);
    }
    // Thumb.
    p.drawRoundedRect(QRectF(5.5, 19.5, 7, 4.5), 2, 2);
    // The index finger: its tip moves down by two pixels a frame, the hand tapping.
    double tip = 1.5 + 2.0 * n;
    p.drawRoundedRect(QRectF(9.5, tip, 4.5, 17.5 - tip), 2.2, 2.2);
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(10.5, tip + 3), QPointF(13, tip + 3));  // the nail
    return pix;
}

}  // namespace

QCursor fingerCursor(int n) {
    n = std::clamp(n, 0, 5);
    // Drawn once each: a fill that lists thousands of records changes the cursor hundreds of
    // times. Kept for the whole run (a cursor must not outlive the application object).
    static auto* cursors = new std::array<std::optional<QCursor>, 6>;
    std::optional<QCursor>& cursor = (*cursors)[static_cast<std::size_t>(n)];
    if (!cursor) {
        cursor.emplace(drawFinger(n), 11, 2 + 2 * n);
    }
    return *cursor;
}

BusyCursor::~BusyCursor() {
    if (shown_ >= 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void BusyCursor::showFrame(int frame) {
    int finger = BusyFrames::fingerFor(frame);
    if (finger == shown_) {
        return;
    }
    if (shown_ < 0) {
        QGuiApplication::setOverrideCursor(fingerCursor(finger));
    } else {
        QGuiApplication::changeOverrideCursor(fingerCursor(finger));
    }
    shown_ = finger;
}

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ledgerly
