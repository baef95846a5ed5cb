#pragma once
// The Find dialog (1018) of a glossary: Title, Subject, Date and Glossary; with Match Case off
// the text is searched and kept upper-cased.
#include "glossary/glossary_query.h"
#include "store/list_find_dlg.h"

namespace ledgerly {

class CGlossaryFindDlg : public ListFindDlg {
    Q_OBJECT
public:
    explicit CGlossaryFindDlg(GlossaryFindSettings& settings, QWidget* parent = nullptr);
};

}  // namespace ledgerly
