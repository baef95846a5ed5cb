#pragma once
// What the Labels, Envelopes and Rolodex dialogs share: the shared print-settings form over a
// copy of the directory's print settings, and the directory's three output fields. The checks
// are those of phone_print_checks.h.
#include <string>

#include "phones/phone_doc.h"
#include "store/print_settings_form.h"

namespace ledgerly {

class CPrintSettingsDlg : public PrintSettingsForm {
    Q_OBJECT
public:
    const PhoneDocHeader& header() const { return header_; }

protected:
    CPrintSettingsDlg(int id, const QString& title, const PhoneDocHeader& header,
                      const std::string& options, QWidget* parent);

    // The First Name, Last Name and Company check boxes from a field-selection string.
    void fieldChecks(const std::string& fields);

    PhoneDocHeader header_;
};

}  // namespace ledgerly
