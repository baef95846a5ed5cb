/*
 * Tests BusyFrames, which turns each finished record into a frame number that cycles through 0 to
 * 9: forTotal picks how many records each frame lasts, recordDone returns the frame after each
 * record, and fingerFor maps a frame to a position that runs up to 5 and back. It also checks
 * percentText and percentOf.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/busy_frames.h"

namespace ledgerly {
namespace {

std::vector<int> framesFor(BusyFrames frames, int records) {
    std::vector<int> shown;
    for (int i = 0; i < records; ++i) {
        shown.push_back(frames.recordDone());
    }
    return shown;
}

TEST(BusyFrames, TwentyFiveRecordsAdvanceEverySecondRecord) {
    BusyFrames frames = BusyFrames::forTotal(25);
    EXPECT_EQ(frames.step(), 2);
    EXPECT_EQ(framesFor(frames, 25), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                       6, 7, 7, 8, 8, 9, 9, 0, 0, 1, 1, 2}));
}

TEST(BusyFrames, TwelveRecordsRunThroughTheHandAndBack) {
    std::vector<int> fingers;
    for (int frame : framesFor(BusyFrames::forTotal(12), 12)) {
        fingers.push_back(BusyFrames::fingerFor(frame));
    }
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1}));
}

TEST(BusyFrames, StepIsAtLeastOneOrFixed) {
    EXPECT_EQ(BusyFrames::forTotal(0).step(), 1);
    EXPECT_EQ(BusyFrames::forTotal(9).step(), 1);
    // The expected steps match the total divided by ten with a floor of 1: 25 gives 2, 9 gives 1,
    // 100000 gives 10000.
    EXPECT_EQ(BusyFrames::forTotal(100000).step(), 10000);
    EXPECT_EQ(framesFor(BusyFrames::withStep(5), 11),
              (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
}

TEST(BusyFrames, PercentTextIsThreeWideThenPercent) {
    EXPECT_EQ(percentText(40), " 40%");
    EXPECT_EQ(percentText(100), "100%");
    EXPECT_EQ(percentText(0), "  0%");
    EXPECT_EQ(percentOf(1, 3), 33);
    // A total of zero gives 0 instead of a division by zero.
    EXPECT_EQ(percentOf(5, 0), 0);
    EXPECT_EQ(percentOf(2000000, 2000000), 100);
}

}  // namespace
}  // namespace ledgerly
