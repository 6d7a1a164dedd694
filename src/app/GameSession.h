#pragma once
// What every front end does to start the game: an engine with the preference
// store, the game's sounds, every component type and the scene, checked
// before the first frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

class SoundMaker;

struct SessionOptions {
    std::string assetFolder;  // the game's scenes, settings and font (see AssetFolder.h)
    std::string scenePath;    // empty: the asset folder's default scene
    int screenWidth = 1080, screenHeight = 1920;
    uint64_t seed = 1;
    bool developmentMode = false;
    std::string dataFolder;  // where the preference file and screenshots go; empty: memory only
    // Set: the sounds are this maker's clips, completed later by the front end (GameAudio.h).
    SoundMaker* laterSounds = nullptr;
};

struct GameSession {
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> errors;  // why the game cannot start; empty when it can
};

// The default scene of an asset folder.
std::string DefaultScenePath(const std::string& assetFolder);
// Settings files ship with the game, so only a debug build lets one switch
// development mode on; a release build takes it from the --dev option alone.
#ifdef NDEBUG
inline constexpr bool kSettingsMaySetDevelopmentMode = false;
#else
inline constexpr bool kSettingsMaySetDevelopmentMode = true;
#endif
// The "developmentMode" switch of a settings file (assets/settings/app.json); false
// when the file or the switch is missing or not a boolean, and always in a release build.
bool DevelopmentModeSetting(const std::string& path);
// Builds the engine and loads the scene; on failure errors says why (scene problems included).
// beforeSceneLoad runs once the engine exists (front ends install their device services there:
// components reach them as soon as the scene wakes).
GameSession StartGameSession(const SessionOptions& options,
                             const std::function<void(engine::Engine&)>& beforeSceneLoad = {});
