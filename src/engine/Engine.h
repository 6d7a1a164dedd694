#pragma once
// The engine: owns the scene and every subsystem, and steps one frame in a
// fixed order (see Engine::step and docs/architecture.md). Every front end
// (desktop loop, browser main loop, headless runner) calls step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameHook.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorkQueue.h"
#include "engine/media/DrawList.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureStore.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class PreferenceStore;
class Physics2D;
class UISystem;
class Renderer;
class AudioSystem;

// Strips along the screen's edges, in pixels, that something other than the game
// covers (a banner, a system bar): the game lays itself out in what is left.
struct ScreenInsets {
    int top = 0;
    int bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct EngineConfig {
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint64_t seed = 1;
    bool developmentMode = false;  // the game runs "inside the scene editor"
    std::string persistentDataPath = ".";
    std::string assetFolder;  // the game's data (fonts/ holds the UI font); empty: none
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game runs in: the most recently created live engine. Static
    // accessors of game components (single instances) find their scene through it.
    static Engine* Current();

    // One frame; dt is the measured (or given) real frame time in seconds.
    void step(float dt);

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    // A second seeded stream for looks only (particles), so effects never change
    // what the game draws from random().
    Random& effectsRandom() { return effectsRandom_; }
    RoutineScheduler& routines() { return routines_; }
    WorkQueue& mainThread() { return mainThread_; }
    PreferenceStore& prefs() { return *prefs_; }
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
    Physics2D& physics() { return *physics_; }
    UISystem& ui() { return *ui_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    TextureStore& textures() { return textures_; }
    SpriteLibrary& sprites() { return sprites_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    const ScreenInsets& screenInsets() const { return screenInsets_; }
    void SetScreenInsets(ScreenInsets insets) { screenInsets_ = insets; }
    bool IsDevelopmentMode() const { return developmentMode_; }
    void SetDevelopmentMode(bool on) { developmentMode_ = on; }
    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& assetFolder() const { return assetFolder_; }
    bool paused() const { return paused_; }

    // Front-end input, delivered in the next step in arrival order.
    void QueuePointerEvent(const PointerEvent& e) { pointerQueue_.push_back(e); }
    void QueuePause(bool paused) { pauseQueue_.push_back(paused); }
    // Last known pointer position in screen pixels (origin top left).
    Vec2 pointerPosition() const { return pointerPosition_; }

    // Captures the screen into a PNG file at the end of this frame (through the hooks).
    void CaptureScreenshot(std::string path) { pendingCaptures_.push_back(std::move(path)); }
    // Front-end work around the frame (see FrameHook); the hook must outlive its
    // place in the list. Hooks run in the order added.
    void AddFrameHook(FrameHook& hook);
    void RemoveFrameHook(FrameHook& hook);
    // The game's own picture of the last frame built (no decorations).
    const DrawList& drawList() const { return drawList_; }
    // Builds the draw list now (tools and tests).
    const DrawList& BuildDrawList();

  private:
    Engine* previous_ = nullptr;
    Time time_;
    Random random_;
    Random effectsRandom_;
    RoutineScheduler routines_;
    WorkQueue mainThread_;
    TextureStore textures_;
    SpriteLibrary sprites_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Scene> scene_;  // last: its objects use the subsystems while dying

    int screenWidth_, screenHeight_;
    ScreenInsets screenInsets_;
    bool developmentMode_;
    std::string persistentDataPath_;
    std::string assetFolder_;
    bool paused_ = false;
    Vec2 pointerPosition_;
    std::vector<PointerEvent> pointerQueue_, pointerBatch_, pointerRouted_;
    std::vector<bool> pauseQueue_;
    std::vector<std::string> pendingCaptures_;
    std::vector<FrameHook*> hooks_;
    DrawList drawList_;
    DrawList decorated_;  // drawList_ with what hooks draw over the game

    void RoutePointers();
    bool AnyHookPresents() const;
    void Present();
};

}  // namespace engine
