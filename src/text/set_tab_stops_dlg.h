#pragma once
// Dialog 1010 "Set Tab Stops": the tab stop distance in characters, 1 to 16.
#include <QDialog>
#include <functional>

class QLineEdit;

namespace ledgerly {

class CSetTabStops : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 16;

    explicit CSetTabStops(int characters, QWidget* parent = nullptr);

    // The accepted distance in characters.
    int characters() const { return value_; }

    // Shows a validation message; tests replace it. By default a warning message box.
    static std::function<void(QWidget*, const QString&)>& messageHook();

    void accept() override;

private:
    QLineEdit* edit_;
    int value_;
};

}  // namespace ledgerly
