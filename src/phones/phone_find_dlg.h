#pragma once
// The Find dialog (108) of a telephone directory: seven field boxes; the text is kept as typed.
#include "phones/phone_query.h"
#include "store/list_find_dlg.h"

namespace ledgerly {

class CPhoneFindDlg : public ListFindDlg {
    Q_OBJECT
public:
    explicit CPhoneFindDlg(PhoneFindSettings& settings, QWidget* parent = nullptr);
};

}  // namespace ledgerly
