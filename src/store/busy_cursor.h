#pragma once
// The animated busy cursor of record loops: the cursors FINGER0 to FINGER5, a hand whose index
// finger taps down and up, drawn here. The cursor is set for the whole program while a loop
// runs and given back when the BusyCursor ends.
#include <QCursor>

#include "store/busy_frames.h"

namespace ledgerly {

// The cursor FINGERn, n from 0 to 5 (32 by 32 pixels, hot spot at the finger tip).
QCursor fingerCursor(int n);

class BusyCursor {
public:
    BusyCursor() = default;
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Shows the cursor of a frame 0 to 9.
    void showFrame(int frame);
    // The FINGER number last shown, -1 before the first frame.
    int shownFinger() const { return shown_; }

private:
    int shown_ = -1;
};

// The system's wait cursor for the life of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ledgerly
