#include "platform/dialog_style.h"

#include <QPalette>
#include <QWidget>

namespace ledgerly {

void applyDialogStyle(QWidget& dialog) {
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
}

}  // namespace ledgerly
