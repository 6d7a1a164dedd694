#pragma once
// Plays recorded frames into an engine: before each step the frame's screen
// size, pause, pointer events and advertising results; the recorded
// advertising answers through a service of its own when a replay asks for it.

#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayedAdvertising.h"
#include "engine/Engine.h"
#include "platform/Services.h"

class ReplayPlayer {
  public:
    explicit ReplayPlayer(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}

    const std::vector<ReplayFrame>& Frames() const { return frames_; }
    // Puts the recorded advertising answers in place of the installed service
    // until the player goes; call before the scene loads, after the device services.
    void InstallRecordedAds();
    // Hands frame index to the engine; then step with Frames()[index].dt.
    void BeforeStep(engine::Engine& engine, size_t index);
    // After the step of frame index.
    void AfterStep(size_t index);

  private:
    std::vector<ReplayFrame> frames_;
    ReplayedAdvertising ads_;
    bool adsInstalled_ = false;
    std::unique_ptr<platform::ScopedServices> installed_;
};

// The scene a replay was recorded on: sceneOverride, else its "scene" in the
// asset folder. False with error when it cannot be read or is another version
// of the scene than the recorded one.
bool FindReplayScene(const Replay& replay, const std::string& assetFolder,
                     const std::string& sceneOverride, std::string& scenePath, std::string& error);

// Starts the recorded session (its seed, screen, preferences, development mode)
// on scenePath; services installs the front end's device services first.
GameSession StartReplaySession(const Replay& replay, ReplayPlayer& player,
                               const std::string& assetFolder, const std::string& scenePath,
                               const std::function<void(engine::Engine&)>& services);
