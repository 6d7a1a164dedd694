#pragma once
// One game session stepped frame by frame for the simulation tools, set up
// exactly as `fingerfall run --headless` sets up its own: the same services,
// scene, seed and screen, and pointer events delivered the same way, so a run
// here can be replayed there from the events it records.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/HeadlessServices.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "run/GameState.h"

struct GameSetup {
    std::string assetFolder;
    std::string scenePath;  // empty: the default scene
    uint64_t seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    float dt = 1.0f / 60.0f;
};

// What a run went through, gathered while it is stepped.
struct RunLog {
    int playFrames = 0;      // frames that began or ended in PLAY
    int lastExitFrame = -1;  // the step in which the run last left PLAY
    std::string killer;      // group tag of the piece that hit last; empty: none
    int levelReached = 1;
    std::array<int, 3> levelFrame{-1, -1, -1};  // play frame at which levels 2, 3, 4 began
    std::array<int, 10> appearances{};          // groups shown, by tag Group1..Group10
};

class SimulatedGame {
  public:
    explicit SimulatedGame(const GameSetup& setup);
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    // Why the session could not start; empty when it did.
    const std::vector<std::string>& errors() const { return session_.errors; }
    engine::Engine& engine() { return *session_.engine; }
    const GameSetup& setup() const { return setup_; }

    // Delivered in the next step, and recorded for a replay.
    void Queue(engine::PointerEventType type, engine::Vec2 screen);
    // One frame; a capture asked for now is taken at its end.
    void Step(const std::string& capturePath = {});
    int frame() const { return frame_; }
    GAMESTATE state() const;
    float distance() const;
    // The world scroll speed in units per second.
    float scrollSpeed() const;
    const RunLog& log() const { return log_; }
    const std::vector<ScriptedPointerEvent>& recorded() const { return recorded_; }

    // Taps the start button and presses the finger down at screen point, stepping until
    // the run is in PLAY; false (with why) when it does not get there.
    bool BeginRun(engine::Vec2 screen, std::string& why);
    // The centre of a widget on the screen; nullopt when the path names none.
    std::optional<engine::Vec2> WidgetCentre(const char* path);
    // World point to screen pixels and back, through the main camera.
    engine::Vec2 ToScreen(engine::Vec2 world);
    engine::Vec2 ToWorld(engine::Vec2 screen);
    // Screen pixels per world unit.
    float PixelsPerUnit();
    // The world rectangle the camera shows.
    engine::Rect PictureInWorld();
    // The finger's layers (what it can be hit on), as the scene set them.
    int fingerLayerMask() const { return fingerMask_; }
    // The finger can no longer be hit: the world goes on as if it were never touched.
    void MakeFingerUntouchable();

  private:
    void Observe(GAMESTATE before);

    GameSetup setup_;
    HeadlessServices services_;  // outlives the engine, which holds it as a frame hook
    GameSession session_;
    int frame_ = 0;
    int fingerMask_ = 0;
    std::string pendingKiller_;
    RunLog log_;
    std::vector<ScriptedPointerEvent> recorded_;
    std::vector<bool> groupShown_;  // by slot, during PLAY
    // Last: stops listening before the session is torn down.
    engine::LogListener killerLog_;
};
