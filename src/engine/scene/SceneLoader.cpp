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
    BuildInScratch(doc, lookups, errors);
    if (!errors.Empty()) return {false, errors.Take()};

    Scene& scene = engine.scene();
    scene.Unload();
    scene.BeginLoad();
    BuiltScene built = BuildScene(doc, scene, lookups, errors);
    for (const SpriteRef& s : built.sprites) engine.sprites().Add(*s);
    scene.EndLoad();
    return {errors.Empty(), errors.Take()};
}

LoadResult LoadScene(Engine& engine, const std::string& path, const AudioClipLookup& clips) {
    TextReading file = ReadTextFile(path, InputLimits{}.maxBytes);
    if (!file.ok()) return {false, {std::move(file.error)}};
    return LoadSceneFromString(engine, file.text, path, clips);
}

}  // namespace engine
