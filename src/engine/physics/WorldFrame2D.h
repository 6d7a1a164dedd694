#pragma once
// The placement of a scene object in the plane, as the physics sees it:
// world position, world rotation about z and lossy scale. Colliders read it at
// query time, so a transform changed a moment ago is already in effect.

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct WorldFrame2D {
    Vec2 origin;
    Vec2 axisX{1, 0};  // unit vector of the local x axis in the world
    Vec2 axisY{0, 1};  // axisX turned a quarter counter-clockwise
    Vec2 scale{1, 1};

    // Reads the frame of a transform; rotations about x and y are ignored.
    static WorldFrame2D Of(const Transform& transform);
    // Local point (before scale) to world point.
    Vec2 ToWorld(Vec2 local) const;
    // World point to the frame's rotated axes, relative to center, in world units.
    Vec2 ToAxes(Vec2 world, Vec2 center) const;
};

}  // namespace engine
