#pragma once
// Anything drawn in the world through the camera (sprites, particles).
// The renderer draws them by sorting order, then creation order.

#include "engine/media/Affine2.h"
#include "engine/media/DrawList.h"

namespace engine {

struct WorldDrawContext {
    DrawList& list;
    Affine2 worldToPixels;  // world x, y to screen pixels
    float pixelsPerUnit = 1;
};

class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    // Appends this frame's triangles.
    virtual void DrawWorld(WorldDrawContext& ctx) = 0;
};

}  // namespace engine
