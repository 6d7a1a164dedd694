#include <gtest/gtest.h>

#include <thread>

#include "backends/sdl/FramePacer.h"

namespace {

using backends::sdl::FramePacer;
using Clock = std::chrono::steady_clock;

// Only lower bounds on time: a busy machine may run late, never early.
TEST(FramePacer, HoldsFramesToTheTargetRateAndReportsTheirLength) {
    FramePacer pacer(100);
    pacer.Wait();
    Clock::time_point start = Clock::now();
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        double dt = pacer.Wait();
        EXPECT_GT(dt, 0.0) << "frame " << i;
        total += dt;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Frames keep a fixed cadence: one that ran late is followed by a shorter one, so
    // only the sum is bounded. It spans at least four periods after the first frame
    // (five when the first was on time), and never more than really passed.
    EXPECT_GE(total, 0.0399);
    EXPECT_LE(total, elapsed + 0.0105);
}

TEST(FramePacer, DoesNotRushFramesAfterAStall) {
    FramePacer pacer(100);
    pacer.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(pacer.Wait(), 0.05);
    EXPECT_GE(pacer.Wait(), 0.0099) << "tried to catch up on the missed frames";
}

TEST(FramePacer, ZeroRateOnlyMeasures) {
    FramePacer pacer(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(pacer.Wait(), 0.005);
    pacer.SetFrameRate(200);
    pacer.Wait();
    EXPECT_GE(pacer.Wait(), 0.0049);
}

}  // namespace
