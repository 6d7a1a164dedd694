// `fingerfall simulate` on the default scene: no screen edge is safe, and a perfect
// player is trapped only when too slow.

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "app/simulate/FairnessCheck.h"
#include "app/simulate/SimulateCommand.h"

namespace {

namespace fs = std::filesystem;
const std::string kAssets = FF_SOURCE_DIR "/assets";

TEST(Simulate, NoEdgeOfAnyScreenIsSafeForAStillFinger) {
    // The outermost pixels, the letterbox strips of a tablet and the picture's own edges.
    struct Case {
        int width, height;
        engine::Vec2 screen;
    };
    const Case cases[] = {
        {1080, 1920, {0, 1440}},    {1080, 1920, {1079, 1440}}, {1080, 1920, {2, 1440}},
        {1080, 1920, {540, 1919}},  {1080, 2400, {1079, 1800}}, {1536, 2048, {0, 1536}},
        {1536, 2048, {1535, 1536}}, {1536, 2048, {192, 1536}},  {1536, 2048, {1343, 1536}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at (" +
                     std::to_string(int(c.screen.x)) + ", " + std::to_string(int(c.screen.y)) +
                     ")");
        GameSetup setup;
        setup.assetFolder = kAssets;
        setup.screenWidth = c.width;
        setup.screenHeight = c.height;
        StillFingerResult r = RunStillFinger(setup, c.screen, 90, {});
        EXPECT_NE(r.outcome, StillFingerResult::Outcome::Lived) << r.seconds << " s";
    }
}

}  // namespace

namespace {

TEST(Simulate, PerfectPlayerIsTrappedOnlyWhenTooSlowForTheZigZag) {
    // The first groups come in a fixed order; the tall zig-zag (Group3) asks for about
    // 1.7 world units per second across the screen. Both speeds cover less than a grid
    // cell per frame, so the set must still be able to move.
    struct Case {
        float speed;
        bool forced;
    };
    for (Case c : {Case{100, true}, Case{300, false}}) {
        SCOPED_TRACE(std::to_string(int(c.speed)) + " px/s");
        GameSetup setup;
        setup.assetFolder = kAssets;
        engine::test::TempFolder folder;
        std::string shot = folder.File("forced.png");
        PerfectPlayerResult r = RunPerfectPlayer(setup, c.speed, 20, 0.2f, shot);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.forcedDeath, c.forced) << "frame " << r.frame;
        if (c.forced) {
            EXPECT_GT(r.seconds, 10);  // after the zig-zag enters
            EXPECT_TRUE(fs::exists(shot));
        } else {
            EXPECT_NEAR(r.seconds, 20, 0.05);
            EXPECT_GT(r.tightest, 0.5);
        }
    }
}

}  // namespace
