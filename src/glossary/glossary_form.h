#pragma once
// The controls of a glossary window (form 1011): the shown entry on the left, the entry list on
// the right, the command buttons below. Every control carries its id as object name.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ledgerly {

struct GlossaryEntry;
class RecordListBox;

class GlossaryForm : public QWidget {
    Q_OBJECT
public:
    explicit GlossaryForm(QWidget* parent = nullptr);

    // Shows title, subject, the date as "Tuesday, January 05, 1993" and the text of entry.
    void showEntry(const GlossaryEntry& entry);

    RecordListBox* list() const { return list_; }
    QPushButton* button(int id) const;

private:
    QLineEdit* title_;
    QLineEdit* subject_;
    QLineEdit* date_;
    QPlainTextEdit* glossary_;
    RecordListBox* list_;
};

}  // namespace ledgerly
