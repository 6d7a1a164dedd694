// Runs recorded the way the window records them (the same recorder, attached
// the same way), then played back through `run --headless --replay`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/HeadlessServices.h"
#include "app/replay/ReplayFolder.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "run/Constants.h"
#include "run/GameController.h"

namespace {

namespace fs = std::filesystem;
using engine::PointerEventType;

const std::string kSource = FF_SOURCE_DIR;
const std::string kAssets = kSource + "/assets";
const std::string kOpenField = kSource + "/tests/fixtures/app/open_field.json";

std::string NewFolder(const std::string& name) {
    std::string folder = ::testing::TempDir() + name + std::to_string(std::random_device{}());
    fs::remove_all(folder);
    return folder;
}

// A session as the window runs it: device services first, then the recorder,
// both before the scene loads; frames of uneven length.
struct WindowLikeSession {
    ReplayRecorder recorder;
    HeadlessServices services;
    GameSession game;
    int frame = 0;

    explicit WindowLikeSession(const std::string& replays,
                               platform::ShowResult rewarded = platform::ShowResult::Finished)
        : recorder(replays) {
        SessionOptions session;
        session.assetFolder = kAssets;
        session.scenePath = kOpenField;
        session.seed = 7;
        game = StartGameSession(session, [&](engine::Engine& e) {
            services.Attach(e);
            services.ads->defaultOutcome = rewarded;
            e.prefs().SetFloat(Constants::BEST_SCORE, 30);  // from an earlier session
            recorder.Attach(e, session);
        });
        EXPECT_TRUE(game.errors.empty());
    }
    ~WindowLikeSession() { recorder.Detach(); }

    engine::Engine& Engine() { return *game.engine; }
    GAMESTATE State() const { return GameController::Instance->GameState(); }

    // Steps until frame `until`, delivering the events due on the way.
    void PlayTo(int until, const std::multimap<int, engine::PointerEvent>& events) {
        for (; frame < until; ++frame) {
            auto [from, to] = events.equal_range(frame);
            for (auto it = from; it != to; ++it) Engine().QueuePointerEvent(it->second);
            Engine().step(frame % 7 == 3 ? 0.0231f : 1.0f / 60.0f);
        }
    }
};

engine::PointerEvent At(PointerEventType type, float x, float y) {
    engine::PointerEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

// A run of about 170 (past the first continue threshold, 150) that takes the
// continue offer, then a short second run, paused while the finger is held
// (PlayTo's caller pauses it; a press resumes). Screen points on 1080x1920.
std::multimap<int, engine::PointerEvent> TwoRuns() {
    std::multimap<int, engine::PointerEvent> s;
    auto add = [&s](int frame, PointerEventType type, float x, float y) {
        s.emplace(frame, At(type, x, y));
    };
    add(5, PointerEventType::Down, 540, 1080);  // play
    add(7, PointerEventType::Up, 540, 1080);
    add(20, PointerEventType::Down, 540, 1750);
    for (int f = 30; f < 1100; f += 10) add(f, PointerEventType::Move, 300 + float(f % 500), 1700);
    add(1100, PointerEventType::Up, 700, 1700);
    add(1120, PointerEventType::Down, 540, 1160);  // the continue panel's video button
    add(1122, PointerEventType::Up, 540, 1160);
    add(1300, PointerEventType::Down, 540, 1080);  // play again
    add(1302, PointerEventType::Up, 540, 1080);
    add(1320, PointerEventType::Down, 540, 1750);
    add(1380, PointerEventType::Down, 540, 1750);  // resumes after the pause below
    add(1440, PointerEventType::Up, 540, 1750);
    return s;
}

struct Outcome {
    int code;
    std::string out, err;
};

Outcome PlayBack(const std::string& file, bool asInput = false) {
    RunOptions o;
    o.headless = true;
    o.assetFolder = kAssets;
    (asInput ? o.inputFile : o.replayFile) = file;
    if (asInput) {
        o.scene = kOpenField;
        o.seed = 7;
    }
    std::ostringstream out, err;
    int code = RunHeadless(o, out, err);
    return {code, out.str(), err.str()};
}

std::string RecordedResult(const std::string& file) {
    engine::TextReading text = engine::ReadTextFile(file, 1 << 26);
    EXPECT_TRUE(text.ok()) << text.error;
    return nlohmann::ordered_json::parse(text.text)["result"].dump() + "\n";
}

std::string Read(const std::string& file) {
    engine::TextReading text = engine::ReadTextFile(file, 1 << 26);
    EXPECT_TRUE(text.ok()) << text.error;
    return text.text;
}

TEST(ReplayRecorder, RecordedRunsReplayHeadlessToTheirRecordedResults) {
    std::string folder = NewFolder("recorded");
    {
        // The video is skipped, so the continue ends the first run.
        WindowLikeSession session(folder, platform::ShowResult::Skipped);
        session.PlayTo(1350, TwoRuns());
        session.Engine().QueuePause(true);
        session.PlayTo(1360, TwoRuns());
        session.Engine().QueuePause(false);
        session.PlayTo(1500, TwoRuns());
        EXPECT_EQ(session.State(), GAMESTATE::OVER);
    }
    ASSERT_EQ(KeptRunReplays(folder),
              (std::vector<std::string>{"run-000001.json", "run-000002.json"}));
    std::string first = folder + "/run-000001.json", second = folder + "/run-000002.json";
    EXPECT_EQ(Read(folder + "/best.json"), Read(first));  // 165 beat 30; the second did not

    nlohmann::json one = nlohmann::json::parse(RecordedResult(first));
    nlohmann::json two = nlohmann::json::parse(RecordedResult(second));
    EXPECT_EQ(one["state"], "OVER");
    EXPECT_EQ(one["deaths"], 1);
    EXPECT_GT(one["score"].get<float>(), 150);
    EXPECT_EQ(one["bestScore"], one["score"]);
    EXPECT_EQ(two["state"], "OVER");
    EXPECT_EQ(two["deaths"], 2);
    EXPECT_EQ(two["bestScore"], one["score"]);
    EXPECT_LT(two["score"].get<float>(), one["score"].get<float>());

    for (const std::string& file : {first, second}) {
        SCOPED_TRACE(file);
        Outcome replayed = PlayBack(file);
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_EQ(replayed.out, RecordedResult(file));
    }

    // The same frames without the recorded advertising: the headless video is
    // watched, the continue granted, and the run does not end where it did.
    Outcome unrecordedAds = PlayBack(first, true);
    ASSERT_EQ(unrecordedAds.code, 0) << unrecordedAds.err;
    EXPECT_NE(nlohmann::json::parse(unrecordedAds.out)["state"], "OVER") << unrecordedAds.out;
    fs::remove_all(folder);
}

TEST(ReplayRecorder, AFailedSaveIsOneLogLineAndPlayGoesOn) {
    std::string blocker = NewFolder("blocked");
    std::ofstream(blocker) << "a file where the data folder should be";
    std::vector<std::string> lines;
    int listener = engine::Log::AddListener([&lines](std::string_view line) {
        if (line.find("Replays") != std::string_view::npos) lines.emplace_back(line);
    });
    {
        WindowLikeSession session(blocker + "/replays");
        session.PlayTo(300, {{5, At(PointerEventType::Down, 540, 1080)},
                             {7, At(PointerEventType::Up, 540, 1080)},
                             {20, At(PointerEventType::Down, 540, 1750)},
                             {100, At(PointerEventType::Up, 540, 1750)}});
        EXPECT_EQ(session.State(), GAMESTATE::OVER);
        EXPECT_GT(session.Engine().prefs().GetFloat(Constants::LAST_SCORE, 0), 0);
    }
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Replays: run not saved"), std::string::npos) << lines[0];
    EXPECT_EQ(Read(blocker), "a file where the data folder should be");
    fs::remove(blocker);
}

}  // namespace
