#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "backends/headless/RecordingVibrator.h"
#include "platform/Services.h"
#include "settings/VibrateUtils.h"

namespace {

using backends::VibratorCall;
using Kind = backends::VibratorCall::Kind;

// The vibrator is acquired once per process: install one for the whole run
// before any test calls VibrateUtils.
backends::RecordingVibrator device;

class InstallVibrator : public ::testing::Environment {
  public:
    void SetUp() override { platform::Install({.vibrator = &device}); }
    void TearDown() override { platform::Install({}); }
};

// Registration happens during static initialisation, before the tests run. Google Test takes
// ownership of the environment, so nothing here deletes it.
const auto* const kInstalled = ::testing::AddGlobalTestEnvironment(new InstallVibrator);

class VibrateUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.calls.clear();
        device.hasVibrator = true;
        device.hasVibratorQueries = 0;
    }
};

TEST_F(VibrateUtilsTest, EveryCallReachesTheVibratorUnchanged) {
    constexpr int64_t kLongest = std::numeric_limits<int64_t>::max();
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    VibrateUtils::Vibrate();
    VibrateUtils::Vibrate(0);
    VibrateUtils::Vibrate(-250);
    VibrateUtils::Vibrate(kLongest);
    VibrateUtils::Vibrate(std::vector<int64_t>{}, -1);
    VibrateUtils::Vibrate({0, 100, -5, 200}, 2);
    // A repeat index of 99 lies far outside this one-element pattern, yet it is expected to arrive
    // as given, with no clamping.
    VibrateUtils::Vibrate({50}, 99);
    VibrateUtils::Vibrate({50}, kLowest);
    VibrateUtils::Cancel();  // nothing running: still asked
    VibrateUtils::Cancel();
    const std::vector<VibratorCall> expected = {
        {Kind::Default},
        {Kind::Length, 0},
        {Kind::Length, -250},
        {Kind::Length, kLongest},
        {Kind::Pattern, 0, {}, -1},
        {Kind::Pattern, 0, {0, 100, -5, 200}, 2},
        {Kind::Pattern, 0, {50}, 99},
        {Kind::Pattern, 0, {50}, kLowest},
        {Kind::Cancel},
        {Kind::Cancel},
    };
    EXPECT_EQ(device.calls, expected);
}

TEST_F(VibrateUtilsTest, HasVibratorAsksThePlatformEachTime) {
    EXPECT_TRUE(VibrateUtils::HasVibrator());
    // The answer changes between two calls: a cached first result would fail the next expectation
    // and leave the query count at 1.
    device.hasVibrator = false;  // a desktop without a rumble device
    EXPECT_FALSE(VibrateUtils::HasVibrator());
    EXPECT_EQ(device.hasVibratorQueries, 2);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(VibrateUtilsTest, TheVibratorIsAcquiredOnceAndKept) {
    // Forces the acquisition before the swap below, so the test also holds when it runs alone.
    VibrateUtils::Vibrate(10);
    backends::RecordingVibrator later;
    platform::ScopedServices replaced({.vibrator = &later});
    VibrateUtils::Vibrate(20);
    EXPECT_EQ(VibrateUtils::vibrator(), &device);
    EXPECT_TRUE(later.calls.empty());
    EXPECT_EQ(device.calls, (std::vector<VibratorCall>{{Kind::Length, 10}, {Kind::Length, 20}}));
}

}  // namespace
