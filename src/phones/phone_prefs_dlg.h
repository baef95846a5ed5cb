#pragma once
// The Preferences dialog (112) of a telephone directory: order and direction of the list lines.
#include "store/list_prefs_dlg.h"

namespace ledgerly {

class CPhonePrefsDlg : public ListPrefsDlg {
    Q_OBJECT
public:
    explicit CPhonePrefsDlg(const std::string& options, QWidget* parent = nullptr);
};

}  // namespace ledgerly
