#pragma once
// Convex outlines for polygon colliders.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The convex hull of points, counter-clockwise, without repeated or collinear
// points; fewer than three points when they enclose no area.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points);

// Whether points, in their order, go once around a convex polygon in either
// direction. Repeated and collinear points are allowed; spikes that double
// back, dents and self-crossing outlines are not.
bool IsConvexOutline(const std::vector<Vec2>& points);

}  // namespace engine
