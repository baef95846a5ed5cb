#pragma once
// Dialog 111 "Labels": label size, labels per row, margins, range, address, fields and
// alignment, and the sheet (stock and first free label, setSheet and sheet()).
#include "phones/print_settings_dlg.h"

namespace ledgerly {

class CLabelsDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    CLabelsDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent = nullptr);

private:
    bool collect() override;
};

}  // namespace ledgerly
