#pragma once
// Where a UI object sits on screen, and the depth-first walk of a canvas in
// drawing order that the renderer and the raycaster share.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/Affine2.h"
#include "engine/ui/Canvas.h"

namespace engine {

struct UILayout {
    Rect rect;         // own canvas units, relative to the pivot, y up
    Affine2 toPixels;  // own canvas units to screen pixels

    // The canvas's area in canvas units, mapped by the canvas scale rule.
    static UILayout ForCanvas(const Canvas& canvas);
    // A child laid out in its parent's rectangle (by its RectTransform, else filling it).
    static UILayout ForChild(const UILayout& parent, const GameObject& child);
    // Any object, laid out through its parents up to its canvas; false (and an
    // empty parent rectangle at the pixel origin) when it is on no canvas.
    static bool Of(const GameObject& object, UILayout& out);

    // Corners in pixels: bottom left, top left, top right, bottom right of rect.
    void Corners(Vec2 out[4]) const;
    // Pixel rectangle (origin top left) around the corners.
    Rect PixelBounds() const;
    // Whether a screen point falls inside the (possibly turned) rectangle.
    bool Contains(Vec2 screen) const;
};

namespace ui_detail {
template <class Visit>
void VisitTree(GameObject& object, const UILayout& layout, Visit& visit) {
    visit(object, layout);
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        // A nested canvas is drawn on its own, by its sorting order.
        if (!go.activeSelf() || go.IsDestroyed() || go.GetComponent<Canvas>()) continue;
        VisitTree(go, UILayout::ForChild(layout, go), visit);
    }
}
}  // namespace ui_detail

// Calls visit(GameObject&, const UILayout&) for the canvas object and every
// active object below it, parents before children, siblings in order: the
// drawing order, so later visits are on top.
template <class Visit>
void VisitCanvas(Canvas& canvas, Visit&& visit) {
    ui_detail::VisitTree(canvas.gameObject(), UILayout::ForCanvas(canvas), visit);
}

}  // namespace engine
