#pragma once
// Dialog 1015 "Rolodex": card size, cards per row, margins and range, and the sheet (stock and
// first free card, setSheet and sheet()).
#include "phones/print_settings_dlg.h"

namespace ledgerly {

class CRolodexDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    CRolodexDlg(const PhoneDocHeader& header, const std::string& options,
                QWidget* parent = nullptr);

private:
    bool collect() override;
};

}  // namespace ledgerly
