#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include "backends/web/PageMark.h"
#include "backends/web/PageToast.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "run/Constants.h"
#include "run/GameController.h"
#include "settings/VibrateButtonBehaviour.h"
#include "settings/VibrateUtils.h"

#ifdef FF_WEB_MEASURE
#include "AllocationCounter.h"
#endif

std::unique_ptr<WebGame> WebGame::Start(const WebOptions& options, std::string& error) {
    std::unique_ptr<WebGame> game(new WebGame(options));
    if (!game->Load(options, error)) return nullptr;
    return game;
}

WebGame::WebGame(const WebOptions& options)
    : replayStore_(storage_, kReplaysKey),
      replays_([this](const std::string& text, bool best, std::string& error) {
          return replayStore_.Save(text, best, error);
      }),
      services_(options.assetFolder) {}

bool WebGame::Load(const WebOptions& options, std::string& error) {
    canvas_ = backends::web::WebCanvas::Open(options.canvas, &error);
    if (!canvas_) return false;
    renderer_ = backends::gles2::GlRenderer::Create(&error);
    if (!renderer_) {
        error = "cannot draw with WebGL: " + error;
        return false;
    }
    backends::web::PageMark("webgl");

    SessionOptions session;
    session.assetFolder = options.assetFolder;
    session.screenWidth = canvas_->Width();
    session.screenHeight = canvas_->Height();
    session.seed = options.seed;
    session.laterSounds = &sounds_;
    game_ = StartGameSession(session, [this, &session](engine::Engine& e) {
        backends::web::PageMark("sounds");
        services_.Attach(e);
        auto store = std::make_unique<backends::web::StoragePreferenceStore>(storage_, kStorageKey,
                                                                             &WebServices::Now);
        store_ = store.get();
        e.SetPreferenceStore(std::move(store));
        // After the store: a replay starts from the preferences the session starts with.
        replays_.Attach(e, session);
        backends::web::PageMark("services");
    });
    backends::web::PageMark("scene");
    if (!game_.errors.empty()) {
        error.clear();
        for (const std::string& problem : game_.errors) error += problem + "\n";
        return false;
    }
    engine::Engine& e = *game_.engine;
    // A browser that cannot vibrate would show a switch that switches nothing.
    if (!VibrateUtils::HasVibrator()) VibrateButtonBehaviour::HideAll(e.scene());
    e.prefs().SetFailureListener(
        [] { backends::web::ShowPageToast("Scores cannot be saved on this device"); });
    backends::houseads::HouseAdService& ads = *services_.Ads();
    sound_ =
        std::make_unique<backends::audio::AudioHook>(audio_, [&ads] { return ads.MutesSound(); });
    screen_ = std::make_unique<CanvasHook>(e.textures());
    screen_->SetRenderer(renderer_.get());
    e.AddFrameHook(*sound_);
    e.AddFrameHook(*screen_);
    input_ = std::make_unique<backends::web::WebPointerInput>(options.canvas);
    visibility_ = std::make_unique<backends::web::WebPageVisibility>(
        [this](bool hidden) { OnVisibility(hidden); });
    if (visibility_->Hidden()) e.QueuePause(true);
    return true;
}

WebGame::~WebGame() {
    visibility_.reset();
    input_.reset();
    if (game_.engine) {
        if (screen_) game_.engine->RemoveFrameHook(*screen_);
        if (sound_) game_.engine->RemoveFrameHook(*sound_);
    }
    // Nothing may post to the engine once it is gone.
    replays_.Detach();
    services_.Detach();
    game_.engine.reset();
}

void WebGame::Frame(double timestampMs) {
    if (visibility_->Hidden()) return;
    // The sounds are made once the first frame is up, a piece per frame (see Step).
    if (screen_->Presented() > 0) sounds_.Step();
    backends::web::FrameClock::Steps steps = clock_.Advance(timestampMs);
    // Catching up after a long frame: only the last step is drawn.
    for (int i = 0; i < steps.count; ++i) {
        bool last = i + 1 == steps.count;
        screen_->SetDrawing(last);
        Step(steps.seconds);
    }
}

void WebGame::Step(float dt) {
    engine::Engine& e = *game_.engine;
    if (canvas_->Lost() && renderer_) {
        // The old context's objects are gone with it; a new renderer comes with the new context.
        screen_->SetRenderer(nullptr);
        renderer_.reset();
    }
    if (canvas_->TakeRestored()) {
        std::string error;
        renderer_ = backends::gles2::GlRenderer::Create(&error);
        if (renderer_) {
            ++contextRestores_;
        } else {
            engine::Log::Write("WebGL: cannot draw in the restored context: " + error);
        }
        screen_->SetRenderer(renderer_.get());
    }
    if (canvas_->Refit()) e.SetScreenSize(canvas_->Width(), canvas_->Height());
    for (const engine::PointerEvent& p : input_->Take()) e.QueuePointerEvent(p);
    // Once the sound is open (the first tap) voices reach the mixer: the sounds are made by then.
    if (audio_.IsOpen()) sounds_.Finish();
    e.step(dt);
    ++frames_;
}

// A hidden page gets no animation frames, so its pause is stepped at once: the
// run is interrupted and the preferences saved before the browser may freeze
// or drop the page. No time passes in that frame.
void WebGame::OnVisibility(bool hidden) {
    engine::Log::Write(hidden ? "Web: page hidden, paused" : "Web: page visible, resumed");
    game_.engine->QueuePause(hidden);
    if (hidden) {
        input_->CancelAll();
        Step(0);
    } else {
        clock_.Restart();
    }
}

#ifdef FF_WEB_MEASURE
void WebGame::StepWithoutDrawing(int frames) {
    screen_->SetRenderer(nullptr);
    for (int i = 0; i < frames; ++i) game_.engine->step(1.0f / 60);
    screen_->SetRenderer(renderer_.get());
}
#endif

void WebGame::FillStatus(WebStatus& status) const {
    auto set = [&status](WebStatusField field, double value) {
        status[static_cast<size_t>(field)] = value;
    };
    status.fill(0);
    engine::Engine& e = *game_.engine;
    if (GameController* gc = GameController::Instance.Get()) {
        set(WebStatusField::State, static_cast<double>(gc->GameState()));
        set(WebStatusField::Distance, gc->MovedDistance());
        set(WebStatusField::Score, gc->RoundedDistance());
        set(WebStatusField::Level, gc->m_level);
    } else {
        set(WebStatusField::State, -1);
    }
    set(WebStatusField::LastScore, e.prefs().GetFloat(Constants::LAST_SCORE, 0));
    set(WebStatusField::BestScore, e.prefs().GetFloat(Constants::BEST_SCORE, 0));
    set(WebStatusField::Paused, e.paused());
    set(WebStatusField::Hidden, visibility_->Hidden());
    set(WebStatusField::Frames, static_cast<double>(frames_));
    set(WebStatusField::Presented, static_cast<double>(screen_->Presented()));
    set(WebStatusField::Width, canvas_->Width());
    set(WebStatusField::Height, canvas_->Height());
    set(WebStatusField::ContextLost, canvas_->Lost());
    set(WebStatusField::ContextRestores, contextRestores_);
    set(WebStatusField::StorageMemoryOnly, store_ && store_->MemoryOnly());
#ifdef FF_WEB_MEASURE
    set(WebStatusField::HeapAllocations, static_cast<double>(HeapAllocationCount()));
#else
    set(WebStatusField::HeapAllocations, -1);
#endif
}
