#pragma once
// The Preferences dialog (1019) of a glossary: order and direction of the list lines.
#include "store/list_prefs_dlg.h"

namespace ledgerly {

class CGlossaryPrefsDlg : public ListPrefsDlg {
    Q_OBJECT
public:
    explicit CGlossaryPrefsDlg(const std::string& options, QWidget* parent = nullptr);
};

}  // namespace ledgerly
