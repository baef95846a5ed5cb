#pragma once
// The controls of a telephone window (form 102): details on the left, the entry list on the
// right, the command buttons below. Every control carries its id as object name.
#include <QWidget>

class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace ledgerly {

struct PhoneEntry;
class PhoneListModel;

class PhoneForm : public QWidget {
    Q_OBJECT
public:
    explicit PhoneForm(PhoneListModel* model, QWidget* parent = nullptr);

    // Puts the nine values of entry into the detail fields.
    void showDetails(const PhoneEntry& entry);

    QListView* list() const { return list_; }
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
    QListView* list_;
};

}  // namespace ledgerly
