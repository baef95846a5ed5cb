#include "phones/phone_messages.h"

#include <QMessageBox>

namespace ledgerly {

void phoneMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QString(), text);
}

bool phoneQuestion(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace ledgerly
