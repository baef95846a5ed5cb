#include "app/big_icon_button.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "resources/resources.h"

namespace ledgerly {

CBigIconButton::CBigIconButton(QWidget* parent) : QPushButton(parent) {
    setEnabled(false);
    setFlat(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CBigIconButton::iconSize() {
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

void CBigIconButton::sizeToIcon() {
    const int s = iconSize();
    setFixedSize(2 * s + 8, 2 * s + 8);
}

void CBigIconButton::paintEvent(QPaintEvent* event) {
    (void)event;
    const int w = width();
    const int h = height();
    QPixmap icon = programIconPixmap(res::MainFrameId, iconSize());
    if (icon.isNull()) {
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // The frame from (0, 0) to (w - 4, h - 4), right and bottom edges exclusive.
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 5, h - 5);
    // The shadow along the right and bottom.
    p.fillRect(QRect(QPoint(w - 4, 4), QPoint(w - 1, h - 1)), Qt::darkGray);
    p.fillRect(QRect(QPoint(4, h - 4), QPoint(w - 1, h - 1)), Qt::darkGray);
    // The icon, stretched over the button's own background.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(QRect(2, 2, w - 8, h - 8), icon);
}

}  // namespace ledgerly
