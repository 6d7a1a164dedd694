// `fingerfall simulate` on the default scene against `fingerfall run --headless`:
// the bot's recorded pointer events, replayed by the runner, give the same
// deaths at the same frames with the same distance.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/simulate/FairnessCheck.h"
#include "app/simulate/RunRecord.h"
#include "app/simulate/SimulateCommand.h"

namespace {

namespace fs = std::filesystem;
const std::string kAssets = FF_SOURCE_DIR "/assets";

std::string FreshFolder(const std::string& name) {
    // Named at random: ctest runs test processes side by side.
    std::string path = ::testing::TempDir() + name + "-" + std::to_string(std::random_device{}());
    fs::remove_all(path);
    return path;
}

std::vector<RunRecord> ReadRuns(const std::string& folder) {
    std::ifstream in(folder + "/runs.csv");
    std::vector<RunRecord> runs;
    std::string why;
    EXPECT_TRUE(ReadRunsCsv(in, runs, why)) << why;
    return runs;
}

nlohmann::json Replay(const std::string& input, uint64_t seed, int frames) {
    RunOptions o;
    o.headless = true;
    o.assetFolder = kAssets;
    o.seed = seed;
    o.frames = frames;
    o.inputFile = input;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

TEST(Simulate, BotDeathsReplayInTheHeadlessRunnerAtTheSameFrames) {
    // With a reaction time the bot dies in the windmill on seed 82, at a frame that
    // depends on the delay; on seed 81 it lives to the cap.
    SimulateOptions o;
    o.assetFolder = kAssets;
    o.firstSeed = 81;
    o.lastSeed = 82;
    o.delaysMs = {150, 250};
    o.speed = 3000;
    o.seconds = 45;
    o.jobs = 2;
    o.saveInputs = true;
    o.quiet = true;
    o.out = FreshFolder("simulate-vs-runner");
    std::ostringstream out, err;
    ASSERT_EQ(SimulateCommand(o, out, err), 0) << err.str();
    for (const char* file : {"runs.csv", "summary.txt", "survival.svg"})
        EXPECT_TRUE(fs::exists(o.out + "/" + file)) << file;
    std::vector<RunRecord> runs = ReadRuns(o.out);
    ASSERT_EQ(runs.size(), 4u);

    int deaths = 0;
    for (const RunRecord& r : runs) {
        SCOPED_TRACE("seed " + std::to_string(r.seed) + ", delay " + std::to_string(r.delayMs));
        if (r.deathFrame < 0) continue;
        ++deaths;
        EXPECT_FALSE(r.killer.empty());
        std::string input = o.out + "/inputs/seed-" + std::to_string(r.seed) + "-delay-" +
                            std::to_string(r.delayMs) + ".json";
        nlohmann::json before = Replay(input, r.seed, r.deathFrame);
        nlohmann::json after = Replay(input, r.seed, r.deathFrame + 1);
        EXPECT_EQ(before["state"], "PLAY");
        EXPECT_NE(after["state"], "PLAY");
        EXPECT_NEAR(after["distance"].get<double>(), r.distance, 1e-3);
        EXPECT_EQ(after["level"].get<int>(), r.level);
    }
    EXPECT_EQ(deaths, 2) << "seed 82 should end within the cap";
    EXPECT_NE(runs[1].deathFrame, runs[3].deathFrame);

    // The same run alone, in this process, gives the same line as in a worker.
    SimulateOptions alone = o;
    alone.firstSeed = alone.lastSeed = 82;
    alone.delaysMs = {250};
    alone.jobs = 1;
    alone.saveInputs = false;
    alone.out = FreshFolder("simulate-alone");
    ASSERT_EQ(SimulateCommand(alone, out, err), 0) << err.str();
    std::vector<RunRecord> single = ReadRuns(alone.out);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(ToCsvLine(single[0]), ToCsvLine(runs[3]));
}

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
        std::string shot = FreshFolder("forced") + ".png";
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
