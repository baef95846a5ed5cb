#pragma once
// CPadFrame: the child frame of every document kind. New windows open with the child show state
// (1 normal, 3 maximized); resizing a visible window sets it from the window's state (1 when
// restored, 3 when maximized; minimizing leaves it).
#include "platform/child_frame.h"

namespace ledgerly {

class CPadFrame : public ChildFrame {
    Q_OBJECT
public:
    explicit CPadFrame(QWidget* parent = nullptr);

    // The program-wide child show state (read from "ShowCmd" at start-up).
    static int showState();
    static void setShowState(int state);

    void showInitially() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void noteState();
    bool shown_ = false;
};

}  // namespace ledgerly
