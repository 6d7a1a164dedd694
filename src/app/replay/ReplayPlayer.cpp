/*
 * Restarts a recorded session and feeds its frames to the engine. FindReplayScene settles the
 * scene path and checks it against the recorded hash, and StartReplaySession starts the game on
 * that path with the recorded state. After that the caller runs BeforeStep, the engine step and
 * AfterStep for each index in rising order, because AfterStep prepares the advertising answers of
 * the following frame.
 */
#include "app/replay/ReplayPlayer.h"

#include "engine/core/CompactJson.h"
#include "engine/core/JsonReader.h"
#include "engine/store/MemoryPreferenceStore.h"

void ReplayPlayer::InstallRecordedAds() {
    platform::Services services = platform::Current();
    services.ads = &ads_;
    // The services are a copy with only ads replaced. installed_ is declared after ads_ in the
    // class, so it is destroyed first, while the service it points to still exists.
    installed_ = std::make_unique<platform::ScopedServices>(services);
    adsInstalled_ = true;
    // Frame 0 has no AfterStep before it, so its answers are prepared here.
    if (!frames_.empty()) ads_.Expect(frames_[0]);
}

// index must be below Frames().size(); it is not checked.
void ReplayPlayer::BeforeStep(engine::Engine& engine, size_t index) {
    const ReplayFrame& f = frames_[index];
    if (f.screen) engine.SetScreenSize(f.screen->first, f.screen->second);
    for (bool paused : f.pauses) engine.QueuePause(paused);
    for (const engine::PointerEvent& e : f.events) engine.QueuePointerEvent(e);
    if (adsInstalled_) ads_.Deliver(f, engine.mainThread());
}

void ReplayPlayer::AfterStep(size_t index) {
    if (!adsInstalled_) return;
    ads_.EndFrame();
    if (index + 1 < frames_.size()) ads_.Expect(frames_[index + 1]);
}

namespace {

// The page ships its scene without the layout (engine/core/CompactJson.h): a run
// recorded in the browser fingerprints that copy of the very same scene.
bool IsCompactCopyOf(const std::string& sceneText, const std::string& recordedHash) {
    engine::CompactJson compact = engine::CompactJsonText(sceneText, "scene");
    return compact.ok() && SceneHash(compact.text) == recordedHash;
}

}  // namespace

bool FindReplayScene(const Replay& replay, const std::string& assetFolder,
                     const std::string& sceneOverride, std::string& scenePath, std::string& error) {
    // An override wins, a scene starting with "/" is used as it stands, and anything else is
    // joined to assetFolder.
    scenePath = !sceneOverride.empty()          ? sceneOverride
                : replay.scene.starts_with("/") ? replay.scene
                                                : assetFolder + "/" + replay.scene;
    engine::TextReading scene = engine::ReadTextFile(scenePath, engine::InputLimits{}.maxBytes);
    if (!scene.ok()) {
        error = "the replay's scene cannot be read: " + scene.error;
        return false;
    }
    std::string hash = SceneHash(scene.text);
    // The compact copy is built only when the hash of the text as read does not match.
    if (hash != replay.sceneHash && !IsCompactCopyOf(scene.text, replay.sceneHash)) {
        error = "the replay was recorded on another version of the scene \"" + scenePath + "\" (" +
                replay.sceneHash + ", this one is " + hash +
                "): it would not play the same, so it is refused";
        return false;
    }
    return true;
}

GameSession StartReplaySession(const Replay& replay, ReplayPlayer& player,
                               const std::string& assetFolder, const std::string& scenePath,
                               const std::function<void(engine::Engine&)>& services) {
    SessionOptions session;
    session.assetFolder = assetFolder;
    session.scenePath = scenePath;
    session.screenWidth = replay.screenWidth;
    session.screenHeight = replay.screenHeight;
    session.seed = replay.seed;
    session.developmentMode = replay.dev;
    // Order matters here: the recorded mode and preferences are set after the front end's
    // services, so they have the last word, and InstallRecordedAds copies the current services, so
    // it must follow whatever services() installs.
    return StartGameSession(session, [&](engine::Engine& e) {
        if (services) services(e);
        // The recorded mode, even where this asset folder's settings say otherwise.
        e.SetDevelopmentMode(replay.dev);
        e.SetPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>(replay.prefs));
        player.InstallRecordedAds();
    });
}
