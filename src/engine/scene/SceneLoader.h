#pragma once
// Scene files. A scene is one JSON document:
//
//   {"sprites": {"Heart": {"primitives": [
//        {"kind": "circle", "center": [0, 0], "size": [1, 1], "rotation": 0,
//         "color": [1, 0.2, 0.3, 1], "radius": 0.1, "points": [[0, 0.5], [0.5, 0]]}]}},
//    "objects": [
//        {"name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [{"type": "Reset", "enabled": true,
//                         "fields": {"IsDisableOnReset": true, "Parent": "Canvas/Board"}}],
//         "children": [{"name": "Board"}]}]}
//
// - "sprites": named vector sprites (engine::Sprite). "kind" is one of "rect",
//   "roundedRect", "circle", "ring", "polygon" (3+ points), "line" (2+ points),
//   "glow"; the other keys are optional and default as in SpritePrimitive.
// - "objects": the root objects; "children" nest. Every key but "name" is optional:
//   tag "Untagged", layer 0, active true, position and rotation 0, scale 1.
//   position, rotation (Euler degrees) and scale are local to the parent; [x, y]
//   leaves z at its default.
// - An object's path is its names from the root joined by "/" ("Canvas/Board");
//   names are non-empty, contain no "/", and siblings have different names.
// - "components": created in file order; "fields" are filled by name through the
//   type's registered fields (TypeRegistry); a field the scene leaves out keeps its
//   constructor value. References to objects (and components on them), and scene
//   event targets, are paths; sprites and audio clips are names.
//
// A broken file is refused as a whole, before anything changes in the engine,
// with one message per problem: "file: object path: field: what is wrong".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneBuilder.h"

namespace engine {

class Engine;

struct LoadResult {
    bool ok = false;
    std::vector<std::string> errors;
};

// Loads the scene file at path into engine, replacing the current scene (objects
// marked to survive stay). clips resolves audio clip names; it may be empty.
LoadResult LoadScene(Engine& engine, const std::string& path, const AudioClipLookup& clips = {});
// The same from text; nameForMessages stands for the file in messages.
LoadResult LoadSceneFromString(Engine& engine, std::string_view json,
                               const std::string& nameForMessages,
                               const AudioClipLookup& clips = {});

// Every problem of the scene text, found in a scratch engine (empty = loadable).
std::vector<std::string> ValidateSceneText(std::string_view json,
                                           const std::string& nameForMessages,
                                           const SceneLookups& lookups = {});

}  // namespace engine
