// The advertising service as recorded and as replayed: the game asks the same
// questions in the same frames and gets the same answers, call for call, even
// when the real service changes its mind within a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/replay/AdQuestions.h"
#include "app/replay/RecordedAdvertising.h"
#include "app/replay/ReplayedAdvertising.h"
#include "backends/headless/ScriptedAdvertisingService.h"
#include "engine/Engine.h"

namespace {

struct Seen {
    std::vector<int> answers;
    std::vector<std::string> results;
};

// What the game does with the service in one frame; midFrame runs between two
// asks of the same question.
void GameFrame(platform::AdvertisingService& ads, int frame, Seen& seen,
               const std::function<void()>& midFrame) {
    seen.answers.push_back(ads.IsInitialized());
    if (frame == 0) ads.Initialize("game", false);
    seen.answers.push_back(ads.IsReady("rewardedVideo"));
    midFrame();
    seen.answers.push_back(ads.IsReady("rewardedVideo"));
    std::optional<platform::PlacementContent> content = ads.GetPlacementContent("rewardedVideo");
    seen.answers.push_back(ContentAnswer(content));
    seen.answers.push_back(ads.BannerHeight(540, 960));
    if (frame == 2 && content && content->showable)
        ads.Show(*content,
                 [&seen](platform::ShowResult r) { seen.results.push_back(ShowResultName(r)); });
}

TEST(ReplayedAdvertising, AnswersAndResultsComeBackCallForCall) {
    engine::Engine engine;
    backends::ScriptedAdvertisingService real(engine);
    real.QueueOutcome("rewardedVideo", platform::ShowResult::Skipped);
    std::vector<ReplayFrame> frames;
    RecordedAdvertising recorder(real, [&frames]() -> ReplayFrame& { return frames.back(); });
    Seen recorded;
    constexpr int kFrames = 6;
    for (int frame = 0; frame < kFrames; ++frame) {
        frames.emplace_back();
        engine.mainThread().RunPending();  // where results reach the game
        GameFrame(recorder, frame, recorded, [&] {
            if (frame == 1) real.SetReady("rewardedVideo", true);
            if (frame == 3) real.bannerHeight = 75;
            if (frame == 4) real.SetShowable("rewardedVideo", false);
            if (frame == 5) real.SetReady("rewardedVideo", false);
        });
        recorder.EndFrame();
    }
    ASSERT_EQ(recorded.results, std::vector<std::string>{"skipped"});
    for (int answer : {0, 1, 2, 75})
        EXPECT_NE(std::count(recorded.answers.begin(), recorded.answers.end(), answer), 0);

    ReplayedAdvertising replayed;
    engine::WorkQueue mainThread;
    Seen again;
    for (int frame = 0; frame < kFrames; ++frame) {
        replayed.Expect(frames[size_t(frame)]);
        replayed.Deliver(frames[size_t(frame)], mainThread);
        mainThread.RunPending();
        GameFrame(replayed, frame, again, [] {});
        replayed.EndFrame();
    }
    EXPECT_EQ(again.answers, recorded.answers);
    EXPECT_EQ(again.results, recorded.results);
}

}  // namespace
