#include "engine/scene/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/core/JsonReader.h"

namespace engine {

namespace {

// Builds into a throw-away engine: the only way to resolve references and check
// scene events exactly as the real build will, without touching the real scene.
void BuildInScratch(const nlohmann::json& doc, const SceneLookups& lookups, SceneErrors& errors) {
    Engine scratch;
    scratch.scene().BeginLoad();
    BuildScene(doc, scratch.scene(), lookups, errors);
}

}  // namespace

std::vector<std::string> ValidateSceneText(std::string_view json, const std::string& name,
                                           const SceneLookups& lookups) {
    SceneErrors errors(name);
    nlohmann::json doc;
    if (ParseSceneText(json, doc, errors)) BuildInScratch(doc, lookups, errors);
    return errors.Take();
}

LoadResult LoadSceneFromString(Engine& engine, std::string_view json, const std::string& name,
                               const AudioClipLookup& clips) {
    SceneErrors errors(name);
    nlohmann::json doc;
    if (!ParseSceneText(json, doc, errors)) return {false, errors.Take()};
    SceneLookups lookups{[&engine](std::string_view n) { return engine.sprites().Find(n); }, clips};
    Scene& scene = engine.scene();
    // An empty scene (the game's start) has nothing a refused file could disturb:
    // one build, dropped if refused. Otherwise the file is proven first.
    const bool empty = scene.ObjectCount() == 0;
    if (!empty) {
        BuildInScratch(doc, lookups, errors);
        if (!errors.Empty()) return {false, errors.Take()};
        scene.Unload();
    }
    scene.BeginLoad();
    BuiltScene built = BuildScene(doc, scene, lookups, errors);
    if (!errors.Empty()) {
        scene.CancelLoad();
        return {false, errors.Take()};
    }
    for (const SpriteRef& s : built.sprites) engine.sprites().Add(*s);
    scene.EndLoad();
    return {true, {}};
}

LoadResult LoadScene(Engine& engine, const std::string& path, const AudioClipLookup& clips) {
    TextReading file = ReadTextFile(path, InputLimits{}.maxBytes);
    if (!file.ok()) return {false, {std::move(file.error)}};
    return LoadSceneFromString(engine, file.text, path, clips);
}

}  // namespace engine
