#pragma once
// Placements for physics tests, with world points worked out independently
// of the engine's own transform code.

#include <cmath>

#include "engine/core/GameObject.h"

namespace test {

struct Placement {
    engine::Vec2 position;
    float degrees = 0;
    engine::Vec2 scale{1, 1};
};

inline void Apply(engine::GameObject& go, const Placement& at) {
    go.transform().SetPosition({at.position.x, at.position.y, 0});
    go.transform().SetEulerAngles({0, 0, at.degrees});
    go.transform().SetLocalScale({at.scale.x, at.scale.y, 1});
}

// World point of a collider-local point (offset included, before scale).
inline engine::Vec2 Place(const Placement& at, engine::Vec2 local) {
    double r = at.degrees * 3.14159265358979323846 / 180.0;
    double x = double(local.x) * at.scale.x, y = double(local.y) * at.scale.y;
    return {float(at.position.x + x * std::cos(r) - y * std::sin(r)),
            float(at.position.y + x * std::sin(r) + y * std::cos(r))};
}

}  // namespace test
