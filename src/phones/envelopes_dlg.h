#pragma once
// Dialog 1014 "Envelopes": envelope size, special message, return address with its font,
// fields, address, range and the two alignments.
#include "phones/print_settings_dlg.h"

class QComboBox;
class QPlainTextEdit;

namespace ledgerly {

class CEnvelopesDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    // The special messages the combo box offers, in resource order (shown sorted).
    static const char* const kMessages[10];

    CEnvelopesDlg(const PhoneDocHeader& header, const std::string& options,
                  QWidget* parent = nullptr);

private:
    bool collect() override;
    void onReturnAddressFont();

    QComboBox* message_;
    QPlainTextEdit* returnAddress_;
    FontDesc returnFont_;
};

}  // namespace ledgerly
