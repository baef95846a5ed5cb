/*
 * Sets up the shared list Find dialog for glossaries: the Find dialog id, the four searchable
 * fields with their captions, the entry dialog's glossary limit, and buildGlossaryQuery to turn
 * the chosen settings into a query.
 */
#include "glossary/glossary_find_dlg.h"

#include "glossary/glossary_entry_dlg.h"
#include "glossary/glossary_ids.h"

namespace ledgerly {

namespace ids = glossary_ids;

CGlossaryFindDlg::CGlossaryFindDlg(GlossaryFindSettings& settings, QWidget* parent)
    : ListFindDlg(settings,
                  {ids::FindDialog,
                   {{ids::Title, "Title"},
                    {ids::Subject, "Subject"},
                    {ids::Date, "Date"},
                    {ids::Glossary, "Glossary"}},
                   CGlossaryEntryDlg::kGlossaryLimit,
                   true,
                   buildGlossaryQuery},
                  parent) {}

}  // namespace ledgerly
