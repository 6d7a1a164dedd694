// `fingerfall simulate` on the default scene against `fingerfall run --headless`:
// the bot's recorded pointer events, replayed by the runner, give the same
// deaths at the same frames with the same distance.
// The runs go to worker processes, as `--jobs` asks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempFolder.h"
#include "app/HeadlessRunner.h"
#include "app/simulate/RunRecord.h"
#include "app/simulate/SimulateCommand.h"

namespace {

namespace fs = std::filesystem;
const std::string kAssets = FF_SOURCE_DIR "/assets";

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
    // With a reaction time the bot dies in the windmill on seed 91, at a frame that
    // depends on the delay; on seed 90 it lives to the cap.
    SimulateOptions o;
    o.assetFolder = kAssets;
    o.firstSeed = 90;
    o.lastSeed = 91;
    o.delaysMs = {150, 250};
    o.speed = 3000;
    o.seconds = 45;
    o.jobs = 2;
    o.saveInputs = true;
    o.quiet = true;
    engine::test::TempFolder folder;
    o.out = folder.File("simulate-vs-runner");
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
    EXPECT_EQ(deaths, 2) << "seed 91 should end within the cap";
    EXPECT_NE(runs[1].deathFrame, runs[3].deathFrame);

    // The same run alone, in this process, gives the same line as in a worker.
    SimulateOptions alone = o;
    alone.firstSeed = alone.lastSeed = 91;
    alone.delaysMs = {250};
    alone.jobs = 1;
    alone.saveInputs = false;
    alone.out = folder.File("simulate-alone");
    ASSERT_EQ(SimulateCommand(alone, out, err), 0) << err.str();
    std::vector<RunRecord> single = ReadRuns(alone.out);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(ToCsvLine(single[0]), ToCsvLine(runs[3]));
}

}  // namespace
