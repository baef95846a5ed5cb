#pragma once
// Pieces the exchange dialogs of the list kinds share: ids as object names (tests and the help
// find controls by them), the dialogs' look and their row of buttons.
#include <QString>

class QDialog;
class QHBoxLayout;
class QWidget;

namespace ledgerly {

template <typename W>
W* named(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// The dialog's id as its object name, its caption and the program's dialog look.
void setUpDialog(QDialog* dialog, int id, const QString& caption);

// okText (id 1, the default button) and "Cancel" (id 2, which rejects), on the right.
QHBoxLayout* okCancelRow(QDialog* dialog, const QString& okText);

// A message with OK over parent.
void tell(QWidget* parent, const QString& text);

}  // namespace ledgerly
