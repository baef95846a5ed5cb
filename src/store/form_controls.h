#pragma once
// The controls a list kind's form is built from; each carries its id as object name.
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ledgerly {

class RecordListBox;

// A one-line field of the shown entry: disabled, its text in the normal colour.
QLineEdit* detailLine(int id, QWidget* parent);
// A multi-line field of the shown entry: read-only.
QPlainTextEdit* detailText(int id, QWidget* parent);
// A command button that never takes Return as the default button.
QPushButton* formButton(int id, const QString& text, QWidget* parent);
// content framed under title.
QGroupBox* formGroup(const QString& title, QWidget* content, QWidget* parent);
// The entry list of a form: its lines 2 pixels taller than the list's default item height.
RecordListBox* formList(int id, QWidget* parent);

}  // namespace ledgerly
