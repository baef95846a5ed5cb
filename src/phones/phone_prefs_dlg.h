#pragma once
// The Preferences dialog (112): order and direction of the list lines, the first two characters
// of the option string.
#include <QDialog>
#include <string>

class QRadioButton;

namespace ledgerly {

class CPhonePrefsDlg : public QDialog {
    Q_OBJECT
public:
    CPhonePrefsDlg(const std::string& options, QWidget* parent = nullptr);

    // The option string with the choices made on "Save".
    const std::string& options() const { return options_; }

private:
    void onSave();

    std::string options_;
    QRadioButton* order_[4];  // 1052 to 1055
    QRadioButton* ascending_;
    QRadioButton* descending_;
};

}  // namespace ledgerly
