/*
 * Configures the shared list Find dialog for telephone entries: seven labelled boxes, mostly using
 * the record dialog's control identifiers, and a text limit taken from the notes field.
 * buildPhoneQuery is handed over to turn the entered text into a query.
 */
#include "phones/phone_find_dlg.h"

#include "phones/phone_entry_dlg.h"
#include "phones/phone_ids.h"

namespace ledgerly {

namespace ids = phone_ids;

CPhoneFindDlg::CPhoneFindDlg(PhoneFindSettings& settings, QWidget* parent)
    : ListFindDlg(settings,
                  {ids::FindDialog,
                   {{ids::FirstName, "First Name"},
                    {ids::LastName, "Last Name"},
                    {ids::Company, "Company"},
                    {ids::FindAllTelephones, "All Telephones"},
                    {ids::HomeAddress, "Home Address"},
                    {ids::BusinessAddress, "Business Address"},
                    {ids::FindNotes, "Notes"}},
                   CPhoneEntryDlg::kNotesLimit,
                   false,
                   buildPhoneQuery},
                  parent) {}

}  // namespace ledgerly
