/*
 * Configures the shared list preferences dialog for a telephone directory: dialog 112, order
 * buttons numbered from 1052 up, and the four order captions in the order of option character 0.
 */
#include "phones/phone_prefs_dlg.h"

#include "phones/phone_ids.h"

namespace ledgerly {

namespace ids = phone_ids;

CPhonePrefsDlg::CPhonePrefsDlg(const std::string& options, QWidget* parent)
    : ListPrefsDlg(options,
                   {ids::PreferencesDialog,
                    ids::FirstOrder,
                    {"First Name - Last Name - Company", "Last Name - First Name - Company",
                     "Company - First Name - Last Name", "Company - Last Name - First Name"}},
                   parent) {}

}  // namespace ledgerly
