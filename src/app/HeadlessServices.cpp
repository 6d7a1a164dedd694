/*
 * Sets up fake device services for a run without a window and hooks them into the engine's frames,
 * where pictures are written and web requests are answered.
 */
#include "app/HeadlessServices.h"

#include "engine/Engine.h"

HeadlessServices::HeadlessServices() {
    web.defaultOutcome = {0, "offline (headless run)"};
}

void HeadlessServices::Attach(engine::Engine& engine) {
    ads = std::make_unique<backends::ScriptedAdvertisingService>(engine);
    for (const char* placement : {"banner", "interstitial", "rewardedVideo"})
        ads->SetReady(placement, true);
    ads->defaultOutcome = platform::ShowResult::Finished;
    // These are pointers into this object, so it must stay in place while they are installed.
    platform::Services s;
    s.share = &share;
    s.links = &links;
    s.vibrator = &vibrator;
    s.web = &web;
    s.ads = ads.get();
    installed_ = std::make_unique<platform::ScopedServices>(s);
    textures_ = &engine.textures();
    engine.AddFrameHook(*this);
}

bool HeadlessServices::Capture(const engine::DrawList& picture, const std::string& path) {
    // Before Attach there are no textures, which counts as a failed capture.
    if (textures_ && engine::CapturePng(picture, *textures_, path)) return true;
    failedCaptures.push_back(path);
    return false;
}

void HeadlessServices::AfterFrame(engine::Engine&) {
    web.CompleteAll();
}
