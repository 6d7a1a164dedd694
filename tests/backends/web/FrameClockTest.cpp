#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "backends/web/FrameClock.h"

namespace {

using backends::web::FrameClock;

// A little noise, the same on every run: the kind a browser's frame timestamps carry.
double Jitter(uint32_t& state, double amplitudeMs) {
    state = state * 1664525u + 1013904223u;
    return (double(state >> 8) / double(1u << 24) * 2 - 1) * amplitudeMs;
}

// Feeds `seconds` of frames at `hz` with timer jitter; returns the summed frame times.
double SimulatedSeconds(FrameClock& clock, double hz, double seconds, double jitterMs) {
    uint32_t noise = 7;
    double period = 1000.0 / hz, total = 0;
    int frames = static_cast<int>(std::lround(seconds * hz));
    for (int i = 0; i <= frames; ++i) total += clock.Tick(i * period + Jitter(noise, jitterMs));
    return total - clock.Period();  // the first frame counts one period before any interval
}

TEST(FrameClockTest, SameGameTimeOnEveryDisplayRate) {
    for (double hz : {30.0, 60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        FrameClock clock;
        double simulated = SimulatedSeconds(clock, hz, 10, 0.3);
        EXPECT_NEAR(simulated, 10.0, 10.0 * 0.005);
        EXPECT_NEAR(clock.Period(), 1.0 / hz, 0.02 / hz);
    }
}

TEST(FrameClockTest, IntervalsNearThePeriodPassAsThePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Tick(t += 1000.0 / 60);
    EXPECT_FLOAT_EQ(clock.Tick(t += 17.5), float(1.0 / 60));  // 5 % long
    EXPECT_FLOAT_EQ(clock.Tick(t += 15.5), float(1.0 / 60));  // 7 % short
    // A dropped frame is two periods of game time, not one.
    EXPECT_NEAR(clock.Tick(t += 2000.0 / 60), 2.0 / 60, 1e-6);
}

TEST(FrameClockTest, FollowsAChangeOfRefreshRate) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 60; ++i) clock.Tick(t += 1000.0 / 60);
    for (int i = 0; i < 60; ++i) clock.Tick(t += 1000.0 / 120);
    EXPECT_NEAR(clock.Period(), 1.0 / 120, 1e-9);
    EXPECT_NEAR(clock.Tick(t += 1000.0 / 120), 1.0 / 120, 1e-6);
}

TEST(FrameClockTest, VariableRefreshKeepsRealTime) {
    FrameClock clock;
    uint32_t noise = 3;
    double t = 0, total = 0, start = 0;
    for (int i = 0; i < 2000; ++i) {
        t += 10 + 2 * Jitter(noise, 1);  // 8..12 ms, uneven
        double dt = clock.Tick(t);
        if (i == 0) {
            start = t;
        } else {
            total += dt;
        }
    }
    EXPECT_NEAR(total, (t - start) / 1000, (t - start) / 1000 * 0.01);
}

TEST(FrameClockTest, StallsPassAsMeasuredAndDoNotMoveThePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Tick(t += 1000.0 / 60);
    EXPECT_NEAR(clock.Tick(t += 2000), 2.0, 1e-6);  // the engine clamps it
    EXPECT_NEAR(clock.Period(), 1.0 / 60, 1e-9);
}

TEST(FrameClockTest, RestartMakesTheNextFrameOnePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Tick(t += 1000.0 / 90);
    clock.Restart();
    EXPECT_NEAR(clock.Tick(t + 60000), 1.0 / 90, 1e-6);  // a minute hidden is not game time
    EXPECT_NEAR(clock.Tick(t + 60000 + 1000.0 / 90), 1.0 / 90, 1e-6);
}

TEST(FrameClockTest, TimestampsGoingBackwardsGiveNoTime) {
    FrameClock clock;
    clock.Tick(1000);
    EXPECT_EQ(clock.Tick(990), 0.0f);
}

}  // namespace
