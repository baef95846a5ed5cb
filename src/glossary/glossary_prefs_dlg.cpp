/*
 * Sets up the shared list preferences dialog for glossaries with the current options, the
 * preferences dialog id, the id of its first order button and the captions of the four field
 * orders.
 */
#include "glossary/glossary_prefs_dlg.h"

#include "glossary/glossary_ids.h"

namespace ledgerly {

namespace ids = glossary_ids;

CGlossaryPrefsDlg::CGlossaryPrefsDlg(const std::string& options, QWidget* parent)
    : ListPrefsDlg(options,
                   {ids::PreferencesDialog,
                    ids::FirstOrder,
                    {"Title - Subject - Date", "Subject - Title - Date", "Date - Title - Subject",
                     "Date - Subject - Title"}},
                   parent) {}

}  // namespace ledgerly
