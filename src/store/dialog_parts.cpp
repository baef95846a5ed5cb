/*
 * Shared dialog helpers: the id as object name with caption and look, a right-aligned OK and
 * Cancel row, and an information message with OK.
 */
#include "store/dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "platform/message_box.h"

namespace ledgerly {

void setUpDialog(QDialog* dialog, int id, const QString& caption) {
    dialog->setObjectName(QString::number(id));
    dialog->setWindowTitle(caption);
    applyDialogStyle(*dialog);
}

QHBoxLayout* okCancelRow(QDialog* dialog, const QString& okText) {
    // OK gets no connection here, so the caller must wire it to accept or to its own check.
    auto* ok = named(new QPushButton(okText, dialog), control_ids::Ok);
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), dialog), control_ids::Cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The layout is returned without a parent; the caller adds it to the dialog's layout, which
    // takes ownership.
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
