#include "store/dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/dialog_style.h"
#include "platform/message_box.h"

namespace ledgerly {

void setUpDialog(QDialog* dialog, int id, const QString& caption) {
    dialog->setObjectName(QString::number(id));
    dialog->setWindowTitle(caption);
    applyDialogStyle(*dialog);
}

QHBoxLayout* okCancelRow(QDialog* dialog, const QString& okText) {
    auto* ok = named(new QPushButton(okText, dialog), 1);
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), dialog), 2);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void tell(QWidget* parent, const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), parent);
}

}  // namespace ledgerly
