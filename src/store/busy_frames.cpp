/*
 * Counts a loop's records to choose which of the ten busy-cursor frames to show, and turns counts
 * into progress percentages.
 */
#include "store/busy_frames.h"

#include <cstdio>

namespace ledgerly {

BusyFrames BusyFrames::forTotal(long total) {
    // The constructor raises a step below 1 to 1: total 25 gives step 2, and total 5 gives 0, so
    // 1.
    return BusyFrames(total / 10);
}

BusyFrames BusyFrames::withStep(long step) {
    return BusyFrames(step);
}

int BusyFrames::recordDone() {
    int shown = frame_;
    ++done_;
    if (done_ % step_ == 0) {
        // With step 2 the frames returned run 0, 0, 1, 1, 2, and so on.
        frame_ = frame_ == 9 ? 0 : frame_ + 1;
    }
    return shown;
}

int BusyFrames::fingerFor(int frame) {
    static constexpr int kFingers[10] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
    return frame >= 0 && frame < 10 ? kFingers[frame] : 0;
}

std::string percentText(long percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%3ld%%", percent);
    return text;
}

long percentOf(long count, long total) {
    if (total <= 0 || count <= 0) {
        return 0;
    }
    // The product is taken in long long so count * 100 cannot overflow a 32-bit long.
    long long p = static_cast<long long>(count) * 100 / total;
    return p > 100 ? 100 : static_cast<long>(p);
}

}  // namespace ledgerly
