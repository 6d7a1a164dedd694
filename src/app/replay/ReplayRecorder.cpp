/*
 * Records a live session as a frame hook on the engine. Attach notes the starting state,
 * RoutePointers and the advertising wrapper fill current_ during a frame, and AfterFrame completes
 * it and appends it to frames_. When the tally reports that a run ended, everything recorded so
 * far is encoded and handed to keep_.
 */
#include "app/replay/ReplayRecorder.h"

#include <algorithm>

#include "app/replay/ReplayFolder.h"
#include "engine/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "run/Constants.h"

ReplayRecorder::ReplayRecorder(const std::string& folder) {
    // An empty folder leaves keep_ unset, and Attach then does nothing, so no recording takes
    // place.
    if (!folder.empty())
        keep_ = [folder](const std::string& text, bool best, std::string& error) {
            return SaveRunReplay(folder, text, best, error);
        };
}

void ReplayRecorder::Attach(engine::Engine& e, const SessionOptions& session) {
    if (!keep_ || engine_) return;
    engine_ = &e;
    std::string scene =
        session.scenePath.empty() ? DefaultScenePath(session.assetFolder) : session.scenePath;
    // The scene as the loader will read it: the same limit.
    engine::TextReading bytes = engine::ReadTextFile(scene, engine::InputLimits{}.maxBytes);
    if (!bytes.ok()) engine::Log::Write("Replays: cannot fingerprint the scene: " + bytes.error);
    replay_.sceneHash = SceneHash(bytes.text);
    // The added slash makes this a whole-folder match: with the folder "assets", "assets/a.json"
    // becomes "a.json" but "assets2/a.json" stays as it is.
    std::string inAssets = session.assetFolder + "/";
    replay_.scene = scene.starts_with(inAssets) ? scene.substr(inAssets.size()) : scene;
    replay_.seed = session.seed;
    replay_.screenWidth = e.screenWidth();
    replay_.screenHeight = e.screenHeight();
    screen_ = {e.screenWidth(), e.screenHeight()};
    replay_.dev = e.IsDevelopmentMode();
    replay_.prefs = e.prefs().Values();
    // The best score before any recorded run, against which SaveRun detects a new one.
    best_ = e.prefs().GetFloat(Constants::BEST_SCORE, 0);

    platform::Services services = platform::Current();
    if (services.ads) {
        ads_ = std::make_unique<RecordedAdvertising>(*services.ads,
                                                     [this]() -> ReplayFrame& { return current_; });
        services.ads = ads_.get();
        installed_ = std::make_unique<platform::ScopedServices>(services);
    }
    e.AddFrameHook(*this);
}

void ReplayRecorder::Detach() {
    if (!engine_) return;
    engine_->RemoveFrameHook(*this);
    installed_.reset();
    engine_ = nullptr;
}

void ReplayRecorder::RoutePointers(std::span<const engine::PointerEvent> events,
                                   std::vector<engine::PointerEvent>& toGame) {
    // The events pass on to the game unchanged. assign replaces the old contents, so nothing piles
    // up here once full_ stops AfterFrame from clearing current_.
    current_.events.assign(events.begin(), events.end());
    toGame.insert(toGame.end(), events.begin(), events.end());
}

void ReplayRecorder::AfterFrame(engine::Engine& e) {
    if (full_) return;
    current_.dt = e.time().unscaledDeltaTime;
    std::pair<int, int> size{e.screenWidth(), e.screenHeight()};
    // The size is stored only when it differs from the last one seen; Attach set the first.
    if (size != screen_) current_.screen = screen_ = size;
    frames_.Add(current_);
    current_ = {};
    if (ads_) ads_->EndFrame();

    // Read before the tally advances, so that the frame in which a run begins can be told from
    // later ones.
    bool wasInRun = tally_.InRun();
    bool ended = tally_.AfterFrame();
    int recorded = static_cast<int>(frames_.Frames());
    // Frames() already counts the current frame: if the run begins in the 121st frame, runFrom is
    // 120.
    if (!wasInRun && tally_.InRun()) replay_.runFrom = recorded - 1;
    // The saved text holds every frame since recording began, not just this run's, because a
    // replay starts from the session's seed and preferences.
    if (ended) SaveRun(e);
    if (frames_.Frames() >= Replay::kMaxFrames) {
        // The frame that reaches the limit is still kept, and a run ending in it is saved; later
        // frames return at the top, so later runs are not.
        full_ = true;
        engine::Log::Write("Replays: the session is too long to record any further");
    }
}

void ReplayRecorder::SaveRun(engine::Engine& e) {
    replay_.result = RunResult(e, tally_, static_cast<int>(frames_.Frames()));
    float best = e.prefs().GetFloat(Constants::BEST_SCORE, 0);
    // Equalling the best does not count: from 50, a stored best of 70 is new, and a following run
    // that leaves it at 70 is not.
    bool newBest = best > best_;
    best_ = std::max(best_, best);
    std::string error;
    if (!keep_(EncodeReplay(replay_, frames_), newBest, error))
        engine::Log::Write("Replays: run not saved: " + error);
}
