#include "engine/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      effectsRandom_(config.seed ^ 0x9e3779b97f4a7c15ULL),
      routines_(time_),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      physics_(std::make_unique<Physics2D>(*this)),
      ui_(std::make_unique<UISystem>(*this)),
      renderer_(std::make_unique<Renderer>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)),
      scene_(std::make_unique<Scene>(*this)),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      developmentMode_(config.developmentMode),
      persistentDataPath_(std::move(config.persistentDataPath)),
      assetFolder_(std::move(config.assetFolder)) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    scene_.reset();
    if (g_current == this) g_current = previous_;
}

void Engine::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    if (store) prefs_ = std::move(store);
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void Engine::AddFrameHook(FrameHook& hook) {
    if (std::find(hooks_.begin(), hooks_.end(), &hook) == hooks_.end()) hooks_.push_back(&hook);
}

void Engine::RemoveFrameHook(FrameHook& hook) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), &hook), hooks_.end());
}

bool Engine::AnyHookPresents() const {
    return std::any_of(hooks_.begin(), hooks_.end(), [](FrameHook* h) { return h->Presents(); });
}

// Each hook sees what the hooks before it let through; every hook is asked every
// frame, even with no events, so one can inject its own (a cancel).
void Engine::RoutePointers() {
    pointerBatch_.swap(pointerQueue_);
    for (FrameHook* hook : hooks_) {
        pointerRouted_.clear();
        hook->RoutePointers(pointerBatch_, pointerRouted_);
        pointerBatch_.swap(pointerRouted_);
    }
}

void Engine::Present() {
    renderer_->Build(drawList_);
    decorated_ = drawList_;  // reuses decorated_'s storage: no allocation in steady play
    for (FrameHook* hook : hooks_) hook->Decorate(decorated_);
    for (FrameHook* hook : hooks_) hook->Present(decorated_);
}

const DrawList& Engine::BuildDrawList() {
    renderer_->Build(drawList_);
    return drawList_;
}

void Engine::step(float dt) {
    // 1. Time: clamp so a long sleep does not teleport the world.
    float unscaled = (dt > 0) ? (dt < Time::kMaximumDeltaTime ? dt : Time::kMaximumDeltaTime) : 0;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 2. Platform events: pause and resume, then work posted from other threads.
    for (bool p : pauseQueue_) {
        if (p == paused_) continue;
        paused_ = p;
        for (FrameHook* hook : hooks_) hook->OnPause(p);
        scene_->DeliverPause(p);
    }
    pauseQueue_.clear();
    mainThread_.RunPending();

    // 3. Start.
    scene_->RunStart();

    // 4. Input, in arrival order, through the front end's hooks first.
    RoutePointers();
    for (const PointerEvent& e : pointerBatch_) pointerPosition_ = {e.x, e.y};
    ui_->ProcessPointerEvents(pointerBatch_);
    pointerBatch_.clear();

    // 5. Update, 6. routines, 7. physics.
    scene_->RunUpdate();
    routines_.RunRoutinePass();
    physics_->Step(time_.deltaTime);

    // 8. Render: only when a front end presents the picture (a capture alone builds
    // it at the end of the frame, below).
    bool presented = AnyHookPresents();
    if (presented) Present();
    audio_->EndFrame();

    // 9. End of frame: end-of-frame waits, captures, destroys, persistence.
    routines_.RunEndOfFramePass();
    if (!pendingCaptures_.empty()) {
        if (!presented) renderer_->Build(drawList_);
        for (const std::string& path : pendingCaptures_) {
            bool ok = std::any_of(hooks_.begin(), hooks_.end(),
                                  [&](FrameHook* h) { return h->Capture(drawList_, path); });
            if (!ok) Log::Write("Screen capture failed: " + path);
        }
        pendingCaptures_.clear();
    }
    scene_->FlushDestroyed();
    prefs_->SaveIfDue(time_.unscaledTime);

    for (FrameHook* hook : hooks_) hook->AfterFrame(*this);
}

}  // namespace engine
