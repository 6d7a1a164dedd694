#pragma once
// A screen-space overlay that UI objects (children with a RectTransform) are
// laid out and drawn in.
//
// The canvas covers a rectangle of the screen: the whole screen, or, with
// fitToCameraViewport, the main camera's viewport, so that UI and world line
// up on a screen of any aspect ratio (no main camera, or an empty viewport:
// the whole screen).
//
// Scale rule: the scale factor is s = min(areaW / refW, areaH / refH), where
// area is that rectangle in pixels and ref is referenceResolution. The canvas
// rectangle is the whole area, measured in canvas units: (areaW / s) x
// (areaH / s). So a design made for the reference size fits the area whole,
// and widgets anchored to an edge stay at that edge of the area.
//
// Canvas units have their origin at the bottom left of the area, y up. The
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
    bool fitToCameraViewport = false;

    static void Reflect(TypeBuilder<Canvas>& t);

    // The screen rectangle the canvas covers, in pixels (origin top left, y down).
    Rect PixelRect() const;
    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The canvas rectangle (its whole area) in canvas units.
    Vec2 Size() const;

    // The scale rule for a given area and reference size (1 for an empty reference).
    static float ScaleFactorFor(Vec2 area, Vec2 reference);
    // Active, enabled canvases of the scene in drawing order (bottom first); out is reused.
    static void CollectActive(const Scene& scene, std::vector<Canvas*>& out);

    // Keep the UI system's list of enabled canvases.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Puts canvases in drawing order.
    static void SortForDrawing(std::vector<Canvas*>& canvases);
};

}  // namespace engine
