#pragma once
// Records every run played: the session's start (seed, scene and its hash,
// screen, preferences) and each frame as the game saw it (frame time, pointer
// events after the front end's own hooks took theirs, pause, screen size, the
// advertising service's answers). When a run ends the session so far is saved
// in the replays folder with the result line a headless replay must print.
// A front end installs it with one call, after its device services and before
// the scene loads: recorder.Attach(engine, session); and calls Detach before
// the services and the engine go.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/RunResult.h"
#include "app/replay/RecordedAdvertising.h"
#include "app/replay/ReplayFile.h"
#include "engine/FrameHook.h"
#include "platform/Services.h"

class ReplayRecorder : public engine::FrameHook {
  public:
    // Keeps a finished run's file (best: the run set a new best score); false
    // with error when it could not.
    using Keep = std::function<bool(const std::string& text, bool best, std::string& error)>;

    // Runs are saved in folder (see ReplayFolder.h); empty: nothing is recorded.
    explicit ReplayRecorder(const std::string& folder);
    // Runs go to keep (a front end without files); empty: nothing is recorded.
    explicit ReplayRecorder(Keep keep) : keep_(std::move(keep)) {}
    ~ReplayRecorder() override { Detach(); }
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Attach(engine::Engine& engine, const SessionOptions& session);
    // Leaves the frame and puts the advertising service back: call before the
    // device services go.
    void Detach();

    void OnPause(bool paused) override { current_.pauses.push_back(paused); }
    void RoutePointers(std::span<const engine::PointerEvent> events,
                       std::vector<engine::PointerEvent>& toGame) override;
    void AfterFrame(engine::Engine& engine) override;

  private:
    void SaveRun(engine::Engine& engine);

    Keep keep_;
    engine::Engine* engine_ = nullptr;
    Replay replay_;  // the session's start; its frames are kept as text
    ReplayFrameText frames_;
    ReplayFrame current_;
    RunTally tally_;
    std::pair<int, int> screen_;  // as the last recorded frame had it
    float best_ = 0;
    bool full_ = false;
    std::unique_ptr<RecordedAdvertising> ads_;
    std::unique_ptr<platform::ScopedServices> installed_;
};
