#pragma once
// The busy cursor of long record loops: ten frames shown with the cursors FINGER0 to FINGER5
// and back (0 1 2 3 4 5 4 3 2 1). After each record the current frame is shown; when the
// number of records done is a multiple of the step the frame rises, after 9 back to 0.
#include <string>

namespace ledgerly {

class BusyFrames {
public:
    // Step total / 10, at least 1 (list fills, exports, merges).
    static BusyFrames forTotal(long total);
    // A fixed step (5 for the telephone import and the reminder list fill).
    static BusyFrames withStep(long step);

    // Call after each record: returns the frame to show now and advances for the next record.
    int recordDone();

    int frame() const { return frame_; }
    long step() const { return step_; }

    // The cursor resource shown for a frame 0 to 9: 0 to 5 for FINGER0 to FINGER5.
    static int fingerFor(int frame);

private:
    explicit BusyFrames(long step) : step_(step < 1 ? 1 : step) {}

    long step_;
    long done_ = 0;
    int frame_ = 0;
};

// The text drawn on the progress bar: "%3ld%%", so 40 gives " 40%" and 100 gives "100%".
std::string percentText(long percent);

// count * 100 / total, 0 when total is not positive, kept within 0 to 100.
long percentOf(long count, long total);

}  // namespace ledgerly
