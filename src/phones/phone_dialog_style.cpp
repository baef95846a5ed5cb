#include "phones/phone_dialog_style.h"

#include <QDialog>
#include <QPalette>

namespace ledgerly {

void applyPhoneDialogStyle(QDialog* dialog) {
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    // A QDialog with a parent opens centred over it.
}

}  // namespace ledgerly
