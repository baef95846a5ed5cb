#pragma once
// The setup frame: the window behind the setup dialogs, with its background picture.
#include <QWidget>
#include <functional>

namespace ledgerly::setup {

class SetupFrame : public QWidget {
    Q_OBJECT
public:
    explicit SetupFrame(QWidget* parent = nullptr);

    // Picture 1 is the only one: the product name over a shaded background. False for others.
    bool setPicture(int id);
    // Called when the user closes the frame; the frame itself stays until the script ends.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int picture_ = 0;
    std::function<void()> onClose_;
};

}  // namespace ledgerly::setup
