/*
 * The window behind the dialogs: it paints picture 1 or a plain background, and turns a user's
 * close into a call of the onClose callback while staying open itself.
 */
#include "installer/setup_frame.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

namespace ledgerly::setup {

SetupFrame::SetupFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frame"));
    resize(800, 600);
}

// Only id 1 is accepted; any other id keeps the current picture and returns false, which setBitmap
// passes on.
bool SetupFrame::setPicture(int id) {
    if (id != 1) {
        return false;
    }
    picture_ = id;
    update();
    return true;
}

void SetupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_ != 1) {
        p.fillRect(rect(), palette().window());
        return;
    }
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0.0, QColor(0, 96, 96));
    shade.setColorAt(1.0, QColor(0, 16, 32));
    p.fillRect(rect(), shade);
    QFont font = p.font();
    font.setPointSize(28);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    // The name is drawn twice, in black 3 pixels lower-right and then in white, which gives it a
    // drop shadow.
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(27, 57), QStringLiteral("Ledgerly"));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPoint(24, 54), QStringLiteral("Ledgerly"));
}

void SetupFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the frame open; the callback asks the top dialog to exit instead.
    event->ignore();
    if (onClose_) {
        onClose_();
    }
}

}  // namespace ledgerly::setup
