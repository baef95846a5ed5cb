#pragma once
// The Find Reminders dialog (121): "Find" lists the reminders whose text contains the search
// text (in the year form, ordered by text) and keeps the dialog open; double-clicking one ends
// the dialog with its identifier. It reads the table and changes nothing. A result list that
// runs out of room stops the search with the reminder list's overflow message.
#include <QDialog>
#include <cstdint>
#include <string>

class QLineEdit;

namespace ledgerly {
class RecordListBox;
class ReminderTable;
}  // namespace ledgerly

namespace ledgerly {

class CReminderFindDlg : public QDialog {
    Q_OBJECT
public:
    CReminderFindDlg(const std::string& text, ReminderTable& table, const std::string& options,
                     QWidget* parent = nullptr);

    // The search text as last transferred (upper case).
    const std::string& text() const { return text_; }
    // The identifier of the reminder chosen by double-click; 0 when none.
    std::int32_t chosenId() const { return chosenId_; }

private:
    void onFind();

    std::string text_;
    ReminderTable& table_;
    std::string options_;
    std::int32_t chosenId_ = 0;
    QLineEdit* edit_;
    RecordListBox* results_;
};

}  // namespace ledgerly
