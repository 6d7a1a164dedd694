#pragma once
// The browser front end: the game on the page's canvas with the GL renderer,
// Web Audio, Pointer Events, the house ads and the preferences in localStorage,
// stepped once per animation frame.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameAudio.h"
#include "app/GameSession.h"
#include "app/replay/ReplayRecorder.h"
#include "app/web/CanvasHook.h"
#include "app/web/WebServices.h"
#include "backends/audio/AudioHook.h"
#include "backends/gles2/GlRenderer.h"
#include "backends/web/FrameClock.h"
#include "backends/web/LocalStorage.h"
#include "backends/web/StoragePreferenceStore.h"
#include "backends/web/StorageReplayStore.h"
#include "backends/web/WebAudioOutput.h"
#include "backends/web/WebCanvas.h"
#include "backends/web/WebPageVisibility.h"
#include "backends/web/WebPointerInput.h"

struct WebOptions {
    std::string canvas = "#canvas";
    std::string assetFolder = "/assets";
    uint64_t seed = 1;
};

// What the page's status object reads, in this order.
enum class WebStatusField {
    State,
    Distance,
    Score,
    Level,
    LastScore,
    BestScore,
    Paused,
    Hidden,
    Frames,
    Presented,
    Width,
    Height,
    ContextLost,
    ContextRestores,
    StorageMemoryOnly,
    HeapAllocations,  // -1 unless the build counts them
    Count
};
using WebStatus = std::array<double, static_cast<size_t>(WebStatusField::Count)>;

class WebGame {
  public:
    // The key of the preference document in localStorage.
    static constexpr const char* kStorageKey = "fingerfall.prefs";
    // The prefix of the recorded runs' keys in localStorage.
    static constexpr const char* kReplaysKey = "fingerfall.replays";

    // Opens the canvas and loads the game; null with the reason in error.
    static std::unique_ptr<WebGame> Start(const WebOptions& options, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame drawn at timestampMs (the frame's rAF timestamp): the
    // clock's steps, the last one drawn. Nothing happens while the page is hidden.
    void Frame(double timestampMs);
    void FillStatus(WebStatus& status) const;
#ifdef FF_WEB_MEASURE
    // Steps frames of 1/60 s with the draw list built but not drawn: the game's own cost.
    void StepWithoutDrawing(int frames);
#endif

  private:
    explicit WebGame(const WebOptions& options);
    bool Load(const WebOptions& options, std::string& error);
    void OnVisibility(bool hidden);
    void Step(float dt);

    std::unique_ptr<backends::web::WebCanvas> canvas_;
    std::unique_ptr<backends::gles2::GlRenderer> renderer_;
    backends::web::LocalStorage storage_;
    backends::web::StorageReplayStore replayStore_;
    // Before the services so that it outlives them: their pending ad results call into it.
    ReplayRecorder replays_;
    WebServices services_;
    SoundMaker sounds_;
    GameSession game_;
    backends::web::StoragePreferenceStore* store_ = nullptr;  // owned by the engine
    backends::web::WebAudioOutput audio_;
    std::unique_ptr<backends::audio::AudioHook> sound_;
    std::unique_ptr<CanvasHook> screen_;
    std::unique_ptr<backends::web::WebPointerInput> input_;
    std::unique_ptr<backends::web::WebPageVisibility> visibility_;
    backends::web::FrameClock clock_;
    long frames_ = 0;
    int contextRestores_ = 0;
};
