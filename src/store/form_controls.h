#pragma once
// The controls a list kind's form is built from; each carries its id as object name.
#include <QString>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ledgerly {

class RecordListBox;

// The command buttons every list form has, under the ids of the resource script.
namespace form_button {
constexpr int List = 1023;
constexpr int Find = 1015;
constexpr int Print = 1024;
constexpr int Delete = 1014;
constexpr int Add = 1013;
constexpr int Close = 1030;
}  // namespace form_button

// A one-line field of the shown entry: disabled, its text in the normal colour.
QLineEdit* detailLine(int id, QWidget* parent);
// A multi-line field of the shown entry: read-only.
QPlainTextEdit* detailText(int id, QWidget* parent);
// A command button that never takes Return as the default button.
QPushButton* formButton(int id, const QString& text, QWidget* parent);
// content framed under title.
QGroupBox* formGroup(const QString& title, QWidget* content, QWidget* parent);
// The command buttons below a list form, in their order: "&Show Entire List", "&Find...",
// "Print...", "Delete", "&Add..." and "Close Window".
QHBoxLayout* formCommandButtons(QWidget* parent);
// Before a record dialog takes its edits: false, with the user told and the edit focused, when
// one holds more than its field stores (only a value read from an older file can).
bool editsFitTheirFields(std::initializer_list<QWidget*> edits, QWidget* dialog);
// The entry list of a form: its lines 2 pixels taller than the list's default item height.
RecordListBox* formList(int id, QWidget* parent);

}  // namespace ledgerly
