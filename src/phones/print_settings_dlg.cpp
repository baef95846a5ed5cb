/*
 * Keeps a copy of the directory's print header for the Labels, Envelopes and Rolodex dialogs and
 * maps its First Name, Last Name and Company fields to check boxes.
 */
#include "phones/print_settings_dlg.h"

#include "phones/phone_ids.h"

namespace ledgerly {

namespace ids = phone_ids;

CPrintSettingsDlg::CPrintSettingsDlg(int id, const QString& title, const PhoneDocHeader& header,
                                     const std::string& options, QWidget* parent)
    : PrintSettingsForm(id, title, options, parent), header_(header) {}

void CPrintSettingsDlg::fieldChecks(const std::string& fields) {
    outputChecks(
        {{ids::FirstName, "First Name"}, {ids::LastName, "Last Name"}, {ids::Company, "Company"}},
        fields);
}

}  // namespace ledgerly
