#pragma once
// CBigIconButton: the About box's disabled button that shows the program icon at twice its size
// with a black frame and a dark-grey shadow.
#include <QPushButton>

namespace ledgerly {

class CBigIconButton : public QPushButton {
    Q_OBJECT
public:
    explicit CBigIconButton(QWidget* parent = nullptr);

    // Sizes the button to 2 x icon width + 8 by 2 x icon height + 8 (the system's icon size).
    void sizeToIcon();
    static int iconSize();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ledgerly
