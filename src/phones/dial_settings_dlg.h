#pragma once
// The Dial Settings dialog (1016): port, line settings, flow control, the kept TTY and control
// options, and the dialing prefix. It works on copies and returns them on "Save".
#include <QDialog>
#include <string>

#include "phones/dial_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ledgerly {

class CDialSettingsDlg : public QDialog {
    Q_OBJECT
public:
    CDialSettingsDlg(const std::string& settings, const std::string& prefix,
                     QWidget* parent = nullptr);

    // The 13-character settings string and the prefix as chosen on "Save".
    const std::string& settings() const { return settings_; }
    const std::string& prefix() const { return prefix_; }

private:
    void showChoices(const DialChoices& choices, const QString& prefix);
    void onSetDefaults();
    void onSave();

    std::string settings_;
    std::string prefix_;
    QComboBox* port_;
    QComboBox* baudRate_;
    QComboBox* dataBits_;
    QComboBox* parity_;
    QComboBox* stopBits_;
    QCheckBox* flags_[8];  // in the order of the settings string
    QLineEdit* prefixEdit_;
};

}  // namespace ledgerly
