// The headless runner end to end on the default scene and on an open field
// (the default scene with harmless pieces) for long runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempFolder.h"
#include "UniqueName.h"
#include "app/HeadlessRunner.h"
#include "app/SceneCommands.h"

namespace {

const std::string kSource = FF_SOURCE_DIR;
// Built from kSource, so it has to stay below it: within one file, such globals are initialised in
// the order they are defined.
const std::string kOpenField = kSource + "/tests/fixtures/app/open_field.json";

// Screen points on the default 1080x1920 screen.
constexpr float kPlayX = 540, kPlayY = 1080;          // the start button
constexpr float kFingerY = 1750;                      // where the finger is held
constexpr float kContinueX = 540, kContinueY = 1160;  // the continue panel's video button

// One folder per test process, so that concurrent runs never share a file.
const engine::test::TempFolder& Scratch() {
    // Made on first use and kept until the process ends, so the paths handed out stay usable for
    // every later run.
    static const engine::test::TempFolder folder;
    return folder;
}

// Pointer input for a run, collected in memory and saved as a JSON array. Write leaves the events
// in place, so a script can be written, extended with later events and written again under another
// name.
struct Script {
    nlohmann::json events = nlohmann::json::array();
    // Returns the script itself so that calls can be chained. Events are stored in the order of
    // the calls, not sorted by frame; the tests add them in rising frame order.
    Script& At(int frame, const char* type, float x, float y, int id = 0) {
        events.push_back({{"frame", frame}, {"type", type}, {"x", x}, {"y", y}, {"id", id}});
        return *this;
    }
    std::string Write(const std::string& name) const {
        std::string path = Scratch().File(name);
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // run reads it. Writing a name again replaces the earlier file.
        std::ofstream(path) << events.dump();
        return path;
    }
};

// Runs one game to its end and returns its printed report. The options come by value, so the
// defaults filled in here don't reach the caller. Use it for runs that should succeed: another
// exit code is recorded as a failure with the error text, and output that is not JSON then makes
// the parse throw.
nlohmann::json RunGame(RunOptions o, std::string* text = nullptr) {
    o.headless = true;
    if (o.assetFolder.empty()) o.assetFolder = kSource + "/assets";
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
    // The raw text is handed over before parsing, for callers that compare the exact bytes.
    if (text) *text = out.str();
    return nlohmann::json::parse(out.str());
}

TEST(HeadlessRunner, DefaultSceneChecksClean) {
    std::ostringstream out, err;
    EXPECT_EQ(
        CheckSceneCommand(kSource + "/assets/scenes/main.json", kSource + "/assets", out, err), 0)
        << err.str();
}

// A checker that stops at the first fault fails here, because each fault must be named in the same
// output. The count at the end also catches a fourth problem reported by mistake.
TEST(HeadlessRunner, CheckReportsEveryFaultOfABrokenScene) {
    std::ostringstream out, err;
    std::string path = kSource + "/tests/fixtures/app/three-faults.json";
    EXPECT_EQ(CheckSceneCommand(path, kSource + "/assets", out, err), 1);
    std::string text = err.str();
    for (const char* fault : {"GameController: GameController.m_scaleDistance",
                              "UIManager.mouth: dangling", "\"Camra\""})
        EXPECT_NE(text.find(fault), std::string::npos) << fault << " in:\n" << text;
    EXPECT_NE(text.find("3 problems"), std::string::npos) << text;
}

TEST(HeadlessRunner, StillFingerRunsAllEndOverWithTheirScoreStored) {
    for (int seed = 1; seed <= 10; ++seed) {
        // Spreads the finger over the width: seed 1 holds at x = 120, seed 10 at 120 + 84 * 9 =
        // 876.
        float x = 120.0f + 84.0f * float(seed - 1);
        Script script;
        script.At(5, "down", kPlayX, kPlayY)
            .At(7, "up", kPlayX, kPlayY)
            .At(20, "down", x, kFingerY);
        RunOptions o;
        o.seed = uint64_t(seed);
        o.frames = 3600;
        o.inputFile = script.Write("still" + std::to_string(seed) + ".json");
        nlohmann::json r = RunGame(o);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + r.dump());
        EXPECT_EQ(r["state"], "OVER");
        EXPECT_EQ(r["deaths"], 1);
        EXPECT_GT(r["distance"].get<float>(), 0.0f);
        // The stored score is the distance rounded to a whole number. nearbyint takes halves to
        // the even neighbour by default, so 12.5 gives 12.
        EXPECT_EQ(r["lastScore"].get<float>(), std::nearbyint(r["distance"].get<float>()));
        // Each run must start without an earlier best score; one carried over from a longer run
        // would be larger than this run's score.
        EXPECT_EQ(r["bestScore"], r["lastScore"]);
    }
}

TEST(HeadlessRunner, SameInputSameOutputByteForByte) {
    Script script;
    script.At(5, "down", kPlayX, kPlayY).At(7, "up", kPlayX, kPlayY).At(20, "down", 500, kFingerY);
    // The finger sweeps right and jumps back whenever f passes a multiple of 400: x is 330 at
    // frame 30, 690 at frame 390 and 305 at frame 405.
    for (int f = 30; f < 900; f += 15) script.At(f, "move", 300 + float(f % 400), kFingerY - 100);
    RunOptions o;
    o.seed = 42;
    o.frames = 1200;
    o.inputFile = script.Write("replay.json");
    std::string a, b;
    RunGame(o, &a);
    RunGame(o, &b);
    // Comparing text instead of parsed values means that key order and number formatting must
    // repeat too.
    EXPECT_EQ(a, b);
}

// Plays the same game three times, each from frame 0 and each with a longer script. Comparing
// distances across the runs relies on the same options and input giving the same game.
TEST(HeadlessRunner, LiftingAfterTheFirstThresholdContinuesAfterTheVideo) {
    // Thresholds of the default scene start at 150: 15 s of holding at 10 a second.
    Script script;
    script.At(5, "down", kPlayX, kPlayY).At(7, "up", kPlayX, kPlayY);
    // Holding for 980 frames is about 16.3 s at 60 frames a second, so some 163 units, just past
    // the threshold of 150.
    script.At(20, "down", 540, kFingerY).At(1000, "up", 540, kFingerY);
    RunOptions o;
    o.scene = kOpenField;
    o.inputFile = script.Write("continue-offer.json");
    // Stops ten frames after the lift, while the offer is still unanswered.
    o.frames = 1010;
    nlohmann::json offered = RunGame(o);
    EXPECT_EQ(offered["state"], "SaveMeOpen");
    float atDeath = offered["distance"].get<float>();
    EXPECT_GE(atDeath, 150.0f);
    // An open offer is not yet a death: neither the count nor the last score may change until the
    // run is really over.
    EXPECT_EQ(offered["deaths"], 0);
    EXPECT_EQ(offered["lastScore"], 0.0);

    // Accept: the headless video is always watched; the next press resumes.
    script.At(1020, "down", kContinueX, kContinueY).At(1022, "up", kContinueX, kContinueY);
    script.At(1040, "down", 540, kFingerY);
    o.inputFile = script.Write("continue-accepted.json");
    // Frames count from 0, so 1041 frames end with frame 1040, the one with the resuming press. At
    // 10 units a second, one frame adds about 0.17, which fits the tolerance of 0.2 below.
    o.frames = 1041;
    nlohmann::json resumed = RunGame(o);
    EXPECT_EQ(resumed["state"], "PLAY");
    EXPECT_NEAR(resumed["distance"].get<float>(), atDeath, 0.2f);  // one frame of play at most
    EXPECT_EQ(resumed["level"], offered["level"]);

    // A later lift, before the next threshold, ends the run with the final score.
    script.At(1400, "up", 540, kFingerY);
    o.inputFile = script.Write("continue-over.json");
    o.frames = 1500;
    nlohmann::json over = RunGame(o);
    EXPECT_EQ(over["state"], "OVER");
    EXPECT_EQ(over["deaths"], 1);
    EXPECT_GT(over["lastScore"].get<float>(), atDeath);
    EXPECT_EQ(over["lastScore"].get<float>(), std::nearbyint(over["distance"].get<float>()));
}

TEST(HeadlessRunner, PreferencesPersistBetweenRuns) {
    // A folder of its own, so that no scores from another test are found in it.
    engine::test::TempFolder folder;
    const std::string prefs = folder.Path();
    Script script;
    script.At(5, "down", kPlayX, kPlayY).At(7, "up", kPlayX, kPlayY);
    // Lifting after 180 frames, at about 30 units, is below the first threshold of 150, so the run
    // ends without an offer to continue.
    script.At(20, "down", 540, kFingerY).At(200, "up", 540, kFingerY);
    RunOptions o;
    o.scene = kOpenField;
    o.frames = 260;
    o.prefsDir = prefs;
    o.inputFile = script.Write("prefs.json");
    nlohmann::json first = RunGame(o);
    // The comparison below needs a finished run; without one, no score would have been stored to
    // read back.
    ASSERT_EQ(first["state"], "OVER");
    // The second run gets no input and lasts one frame, so it can't earn the scores it reports:
    // they have to come from the folder.
    o.inputFile.clear();
    o.frames = 1;
    nlohmann::json second = RunGame(o);
    EXPECT_EQ(second["bestScore"], first["bestScore"]);
    EXPECT_EQ(second["lastScore"], first["lastScore"]);
}

TEST(HeadlessRunner, AStoreThatCannotBeWrittenFailsTheRunAndSaysSo) {
    engine::test::TempFolder folder;
    // A folder where the temporary file goes stops every save, for root too.
    std::filesystem::create_directory(folder.File("prefs.json.tmp"));
    Script script;
    script.At(5, "down", kPlayX, kPlayY).At(7, "up", kPlayX, kPlayY);
    script.At(20, "down", 540, kFingerY).At(200, "up", 540, kFingerY);
    RunOptions o;
    // Calls RunHeadless directly, because RunGame expects exit code 0 and keeps the error text to
    // itself.
    o.headless = true;
    o.assetFolder = kSource + "/assets";
    o.scene = kOpenField;
    o.frames = 260;
    o.prefsDir = folder.Path();
    o.inputFile = script.Write("unsaved.json");
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 3);
    // The result is still printed in full although saving failed; the exit code and the message
    // carry the failure.
    EXPECT_EQ(nlohmann::json::parse(out.str())["state"], "OVER");
    EXPECT_EQ(err.str(), "preferences could not be saved in \"" + folder.Path() +
                             "\": the scores of this run were not kept\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("prefs.json")));
}

}  // namespace

namespace {

TEST(HeadlessRunner, AScreenshotThatIsNeverTakenOrCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        int frame;
        std::string file;
        int exitCode;
        const char* message;
    };
    // The unique name keeps test processes running side by side from writing or removing each
    // other's picture.
    const std::string written = ::testing::TempDir() + test::UniqueName("runner_shot") + ".png";
    // With 5 frames the last one that can be captured is 4, so asking for frame 5 is refused with
    // exit code 2, while a failed write gives 1.
    const std::vector<Case> cases = {
        {"written", 2, written, 0, ""},
        {"past the last frame", 5, written, 2, "the run has only 5 frames (0 to 4)"},
        {"no such folder", 2, "/nonexistent-folder/shot.png", 1, "could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.headless = true;
        o.assetFolder = kSource + "/assets";
        o.frames = 5;
        o.screenshots = {{c.frame, c.file}};
        std::ostringstream out, err;
        EXPECT_EQ(RunHeadless(o, out, err), c.exitCode);
        // An empty message is found in any text, so the first case puts no demand on the error
        // output.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // The picture comes from the first case. The unnamed stream is closed again before the file is
    // removed.
    EXPECT_TRUE(std::ifstream(written).good());
    std::remove(written.c_str());
}

}  // namespace
