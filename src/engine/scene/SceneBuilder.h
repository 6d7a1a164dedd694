#pragma once
// Builds a parsed scene document into a scene. The same walk serves the loader
// (into a scene with objects, first into a scratch engine to find every problem,
// then for real; into an empty one, once), the check tool and the capture tool,
// so all of them agree on what a scene means.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/scene/SceneErrors.h"

namespace engine {

class Component;
class Scene;

using AudioClipLookup = std::function<std::shared_ptr<const AudioClip>(std::string_view name)>;
using SpriteLookup = std::function<SpriteRef(std::string_view name)>;

// Named assets the file itself does not declare; either may be empty.
struct SceneLookups {
    SpriteLookup sprites;
    AudioClipLookup audioClips;
};

struct BuiltComponent {
    Component* component = nullptr;
    std::string pointer;  // JSON pointer of its entry, "/objects/0/children/1/components/0"
};

struct BuiltScene {
    std::vector<SpriteRef> sprites;          // the file's "sprites", in file order
    std::vector<BuiltComponent> components;  // creation order
};

// Objects may nest this deep; deeper children are refused.
inline constexpr int kMaxSceneDepth = 64;

// Creates the document's objects and components in scene, then fills their
// fields (references resolve against the new objects). The caller brackets the
// call with BeginLoad/EndLoad. Every problem goes to errors; the build goes on
// past problems so that one pass finds them all.
BuiltScene BuildScene(const nlohmann::json& document, Scene& scene, const SceneLookups& lookups,
                      SceneErrors& errors);

}  // namespace engine
