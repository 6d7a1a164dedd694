#pragma once
// The "sprites" section of a scene file:
//   "sprites": {"Heart": {"primitives": [{"kind": "circle", "center": [0, 0], ...}]}}

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/scene/SceneErrors.h"

namespace engine {

// The section's sprites in file order; problems are recorded as "sprites/<name>".
std::vector<SpriteRef> ReadSprites(const nlohmann::json& section, SceneErrors& errors);

// Scene-file names of the shape kinds ("rect", "roundedRect", ...).
const char* ShapeKindName(ShapeKind kind);

}  // namespace engine
