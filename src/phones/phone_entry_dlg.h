#pragma once
// The record dialog (1013) that adds or edits one telephone entry.
#include <QDialog>

#include "phones/phone_entry.h"

class QLineEdit;
class QPlainTextEdit;

namespace ledgerly {

class CPhoneEntryDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // Field limits in bytes as stored (the table widths less one).
    static constexpr std::size_t kNameLimit = 29;
    static constexpr std::size_t kAddressLimit = 499;
    static constexpr std::size_t kPhoneLimit = 19;
    static constexpr std::size_t kNotesLimit = 1999;

    // In edit mode the fields start with entry's values, in add mode empty.
    CPhoneEntryDlg(const PhoneEntry& entry, Mode mode, QWidget* parent = nullptr);

    // The entry with the nine values read on "&Add"; record identifier and count as given.
    const PhoneEntry& entry() const { return entry_; }

private:
    void onAdd();

    PhoneEntry entry_;
    QLineEdit* firstName_;
    QLineEdit* lastName_;
    QLineEdit* company_;
    QPlainTextEdit* homeAddress_;
    QPlainTextEdit* businessAddress_;
    QLineEdit* homePhone_;
    QLineEdit* workPhone_;
    QLineEdit* fax_;
    QPlainTextEdit* notes_;
};

}  // namespace ledgerly
