#pragma once
// The controls of a telephone window (form 102): details on the left, the entry list on the
// right, the command buttons below. Every control carries its id as object name.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ledgerly {

struct PhoneEntry;
class RecordListBox;

class PhoneForm : public QWidget {
    Q_OBJECT
public:
    explicit PhoneForm(QWidget* parent = nullptr);

    // Puts the nine values of entry into the detail fields.
    void showDetails(const PhoneEntry& entry);

    RecordListBox* list() const { return list_; }
    QPushButton* button(int id) const;

private:
    QLineEdit* firstName_;
    QLineEdit* lastName_;
    QLineEdit* company_;
    QPlainTextEdit* homeAddress_;
    QPlainTextEdit* businessAddress_;
    QPlainTextEdit* notes_;
    QLineEdit* homePhone_;
    QLineEdit* workPhone_;
    QLineEdit* fax_;
    RecordListBox* list_;
};

}  // namespace ledgerly
