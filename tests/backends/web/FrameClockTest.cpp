#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/web/FrameClock.h"

namespace {

using backends::web::FrameClock;

double Seconds(FrameClock::Steps steps) {
    return steps.count * double(steps.seconds);
}

// A little noise, the same on every run: the kind a browser's frame timestamps carry.
double Jitter(uint32_t& state, double amplitudeMs) {
    state = state * 1664525u + 1013904223u;
    return (double(state >> 8) / double(1u << 24) * 2 - 1) * amplitudeMs;
}

// Feeds `seconds` of frames at `hz` with timer jitter; returns the game time handed out.
double SimulatedSeconds(FrameClock& clock, double hz, double seconds, double jitterMs) {
    uint32_t noise = 7;
    double period = 1000.0 / hz, total = 0;
    int frames = static_cast<int>(std::lround(seconds * hz));
    for (int i = 0; i <= frames; ++i)
        total += Seconds(clock.Advance(i * period + Jitter(noise, jitterMs)));
    return total - clock.Period();  // the first frame counts one period before any interval
}

TEST(FrameClockTest, SameGameTimeOnEveryDisplayRate) {
    for (double hz : {30.0, 60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        FrameClock clock;
        double simulated = SimulatedSeconds(clock, hz, 10, 0.3);
        EXPECT_NEAR(simulated, 10.0, 10.0 * 0.01);
        EXPECT_NEAR(clock.Period(), 1.0 / hz, 0.02 / hz);
    }
}

// The finger steps once per frame only while no step is shorter than the one
// before it: timer noise must not make the step size wobble.
TEST(FrameClockTest, NoiseNeverShortensTheStep) {
    for (double hz : {60.0, 144.0}) {
        SCOPED_TRACE(hz);
        FrameClock clock;
        uint32_t noise = 11;
        double period = 1000.0 / hz;
        int shorter = 0;
        float last = 0;
        for (int i = 0; i < 3000; ++i) {
            FrameClock::Steps steps = clock.Advance(i * period + Jitter(noise, 0.1));
            EXPECT_EQ(steps.count, 1) << "frame " << i;
            if (i > FrameClock::kWindow && steps.seconds < last) ++shorter;
            last = steps.seconds;
        }
        EXPECT_EQ(shorter, 0);
    }
}

TEST(FrameClockTest, IntervalsNearThePeriodPassAsOneStepOfThePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Advance(t += 1000.0 / 60);
    for (double ms : {17.5, 15.5}) {  // 5 % long, 7 % short
        FrameClock::Steps steps = clock.Advance(t += ms);
        EXPECT_EQ(steps.count, 1);
        EXPECT_FLOAT_EQ(steps.seconds, float(1.0 / 60));
    }
}

// Dropped frames and a display between rates: equal steps, real time kept.
TEST(FrameClockTest, UnevenFramesArePaidInWholeStepsOfThePeriod) {
    FrameClock clock;
    double t = 0, p = 1000.0 / 60;
    for (int i = 0; i < 30; ++i) clock.Advance(t += p);
    struct Case {
        double intervalMs;
        int steps;
    };
    const std::vector<Case> cases = {
        {2 * p, 2},    // one dropped frame
        {1.5 * p, 1},  // half a period owed
        {1.5 * p, 2},  // ... and paid
        {0.4 * p, 0},  // shorter than a step: nothing yet
        {0.4 * p, 0}, {0.4 * p, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intervalMs);
        FrameClock::Steps steps = clock.Advance(t += c.intervalMs);
        EXPECT_EQ(steps.count, c.steps);
        EXPECT_FLOAT_EQ(steps.seconds, float(p / 1000));
    }
}

TEST(FrameClockTest, VariableRefreshKeepsRealTimeInEqualSteps) {
    // A 120 Hz variable-refresh display that misses vsyncs now and then, and
    // another that wanders between 90 and 120 Hz.
    const std::vector<std::vector<double>> patterns = {
        {8.333, 8.333, 16.667, 8.333, 8.333, 25.0, 8.333, 8.333, 8.333, 16.667},
        {8.4, 11.0, 9.1, 10.3, 8.6, 11.1, 9.7}};
    for (const std::vector<double>& pattern : patterns) {
        FrameClock clock;
        double t = 0, total = 0;
        float step = 0;
        int sizes = 0;
        for (int i = 0; i < 3000; ++i) {
            FrameClock::Steps steps = clock.Advance(t += pattern[size_t(i) % pattern.size()]);
            if (i == 0) continue;
            total += Seconds(steps);
            if (i > 2 * FrameClock::kWindow && steps.count > 0 && steps.seconds != step) ++sizes;
            if (steps.count > 0) step = steps.seconds;
        }
        double real = (t - pattern[0]) / 1000;
        EXPECT_NEAR(total, real, real * 0.01);
        EXPECT_LE(sizes, 1) << "the step size keeps changing";
    }
}

TEST(FrameClockTest, FollowsAChangeOfRefreshRate) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 60; ++i) clock.Advance(t += 1000.0 / 60);
    for (int i = 0; i < 60; ++i) clock.Advance(t += 1000.0 / 120);
    EXPECT_NEAR(clock.Period(), 1.0 / 120, 1e-9);
    FrameClock::Steps steps = clock.Advance(t += 1000.0 / 120);
    EXPECT_EQ(steps.count, 1);
    EXPECT_NEAR(steps.seconds, 1.0 / 120, 1e-6);
}

TEST(FrameClockTest, StallsPassAsOneMeasuredStepAndDoNotMoveThePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Advance(t += 1000.0 / 60);
    FrameClock::Steps steps = clock.Advance(t += 2000);
    EXPECT_EQ(steps.count, 1);
    EXPECT_NEAR(steps.seconds, 2.0, 1e-6);  // the engine clamps it
    EXPECT_NEAR(clock.Period(), 1.0 / 60, 1e-9);
}

TEST(FrameClockTest, RestartMakesTheNextFrameOnePeriod) {
    FrameClock clock;
    double t = 0;
    for (int i = 0; i < 30; ++i) clock.Advance(t += 1000.0 / 90);
    clock.Advance(t += 1.5 * 1000.0 / 90);  // half a period owed
    clock.Restart();
    // A minute hidden is not game time, and nothing owed from before is paid.
    EXPECT_NEAR(Seconds(clock.Advance(t + 60000)), 1.0 / 90, 1e-6);
    EXPECT_NEAR(Seconds(clock.Advance(t + 60000 + 1000.0 / 90)), 1.0 / 90, 1e-6);
}

TEST(FrameClockTest, TimestampsGoingBackwardsGiveNoTime) {
    FrameClock clock;
    clock.Advance(1000);
    EXPECT_EQ(clock.Advance(990).count, 0);
}

}  // namespace
