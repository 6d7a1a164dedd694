/*
 * Turns session options into a running engine with its scene loaded. Paths, component types and
 * the engine's config come first, then preferences, sounds and the caller's hook, and the scene
 * last, because loading it draws on all of these. Problems come back as text in the session rather
 * than as exceptions.
 */
#include "app/GameSession.h"

#include <cstdlib>

#include "ads/AdManager.h"
#include "app/GameAudio.h"
#include "app/GameTypes.h"
#include "components/MobileUtilsScript.h"
#include "engine/core/SettingsReader.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/FilePreferenceStore.h"
#include "run/GameController.h"
#include "services/ServiceSettings.h"

std::string DefaultScenePath(const std::string& assetFolder) {
    return assetFolder + "/scenes/main.json";
}

bool DevelopmentModeSetting(const std::string& path) {
    bool on = false;
    // With the constant false the file is not opened at all, and on keeps its starting false.
    if (kSettingsMaySetDevelopmentMode)
        engine::SettingsReader::FromFile(path).Flag("developmentMode", on);
    return on;
}

GameSession StartGameSession(const SessionOptions& options,
                             const std::function<void(engine::Engine&)>& beforeSceneLoad) {
    RegisterAllTypes();
    const std::string& assets = options.assetFolder;
    // Tests and packagers point the services (probe address, links) elsewhere.
    const char* servicePath = std::getenv("FINGERFALL_SERVICE_SETTINGS");
    ServiceSettings::SetPath(servicePath ? servicePath : assets + "/settings/services.json");
    AdManager::ConfigPath = assets + "/settings/ads.json";
    GameSession session;
    engine::EngineConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.seed = options.seed;
    // Either source can switch the mode on; a false in the file does not undo the option.
    config.developmentMode =
        options.developmentMode || DevelopmentModeSetting(assets + "/settings/app.json");
    config.persistentDataPath = options.dataFolder.empty() ? "." : options.dataFolder;
    config.assetFolder = assets;
    session.engine = std::make_unique<engine::Engine>(config);
    engine::Engine& e = *session.engine;
    if (!options.dataFolder.empty())
        e.SetPreferenceStore(
            std::make_unique<engine::FilePreferenceStore>(options.dataFolder + "/prefs.json"));
    // Must precede LoadScene, whose lookup below finds clips by name; clips still to be completed
    // are found too, silent for now.
    AddGameAudioClips(e.audio(), options.laterSounds);
    if (beforeSceneLoad) beforeSceneLoad(e);

    std::string path = options.scenePath.empty() ? DefaultScenePath(assets) : options.scenePath;
    engine::LoadResult result = engine::LoadScene(
        e, path, [&e](std::string_view name) { return e.audio().FindClip(name); });
    // The engine stays in the session even now, so callers must test errors, not the pointer.
    if (!result.ok) {
        session.errors = result.errors;
        return session;
    }
    for (std::string& problem : GameController::ValidateScene(e.scene()))
        session.errors.push_back(path + ": " + problem);
    // Created after the validation, which therefore does not see this extra object.
    if (options.developmentMode)
        e.scene().CreateGameObject("DevOverlay")->AddComponent<MobileUtilsScript>();
    return session;
}
