#pragma once
// A screen-space overlay that UI objects (children with a RectTransform) are
// laid out and drawn in.
//
// Scale rule: the scale factor is s = min(screenW / refW, screenH / refH),
// where ref is referenceResolution. The canvas rectangle is always the whole
// screen, measured in canvas units: (screenW / s) x (screenH / s). So a design
// made for the reference size fits any screen whole, and widgets anchored to
// an edge stay at that edge when the screen is wider or taller than the design.
//
// Canvas units have their origin at the bottom left of the screen, y up. The
// canvas object's own transform is ignored. Canvases draw in ascending
// sortingOrder (creation order breaks ties); later ones are on top.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas : public Component {
    FF_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t);

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The canvas rectangle (the whole screen) in canvas units.
    Vec2 Size() const;

    // The scale rule for a given screen and reference size (1 for an empty reference).
    static float ScaleFactorFor(Vec2 screen, Vec2 reference);
    // Active, enabled canvases of the scene in drawing order (bottom first); out is reused.
    static void CollectActive(const Scene& scene, std::vector<Canvas*>& out);
};

}  // namespace engine
