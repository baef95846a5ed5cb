#pragma once
// The Preferences dialog of a list kind: four list orders and the direction, the first two
// characters of the option string. A kind gives its dialog id, the id of its first order button
// (the other three follow) and the captions of its orders.
#include <QDialog>
#include <array>
#include <string>

class QRadioButton;

namespace ledgerly {

struct ListOrderChoices {
    int dialogId;
    int firstOrderId;
    std::array<const char*, 4> orders;
};

class ListPrefsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAscendingId = 1050;
    static constexpr int kDescendingId = 1051;

    // An order character outside "0" to "3" checks no order button; direction "0" checks
    // "Z to A", anything else "A to Z".
    ListPrefsDlg(const std::string& options, const ListOrderChoices& choices,
                 QWidget* parent = nullptr);

    // The option string with the choices made on "Save" (the order unchanged when no order
    // button is checked).
    const std::string& options() const { return options_; }

private:
    void onSave();

    std::string options_;
    std::array<QRadioButton*, 4> order_{};
    QRadioButton* ascending_;
};

}  // namespace ledgerly
