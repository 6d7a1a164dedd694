/*
 * Works out where a UI object lies, as a rectangle in its own units plus a matrix to screen
 * pixels. ForCanvas makes the root pair and ForChild derives the next one from its parent's, so
 * layouts are built from the top down. Corners, PixelBounds and Contains need only the finished
 * pair, not the scene.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UILayout UILayout::ForCanvas(const Canvas& canvas) {
    Rect area = canvas.PixelRect();
    float s = Canvas::ScaleFactorFor({area.width, area.height}, canvas.referenceResolution);
    // Canvas units: origin at the area's bottom left, y up; pixels: origin top left, y down.
    return {{0, 0, area.width / s, area.height / s}, {s, 0, 0, -s, area.x, area.y + area.height}};
}

UILayout UILayout::ForChild(const UILayout& parent, const GameObject& child) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Rect& p = parent.rect;
    Vec2 boxMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 boxSize{(anchorMax.x - anchorMin.x) * p.width, (anchorMax.y - anchorMin.y) * p.height};
    // sizeDelta adds to the anchor box: with both anchors at 0.5 the box is empty and sizeDelta 80
    // gives width 80; with anchors 0 and 1 in a parent 200 wide it gives 280.
    Vec2 size = boxSize + sizeDelta;
    const Transform& t = child.transform();
    Vec3 offset = t.localPosition();
    Vec3 pivotAt{boxMin.x + boxSize.x * pivot.x + offset.x,
                 boxMin.y + boxSize.y * pivot.y + offset.y, 0};
    Mat4 m = Mat4::TRS(pivotAt, t.localRotation(), t.localScale());
    // Takes the x axis, y axis and translation from the column-major matrix. Local stands on the
    // right below, so a point passes through it before the parent's mapping.
    Affine2 local{m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parent.toPixels * local};
}

bool UILayout::Of(const GameObject& object, UILayout& out) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        out = ForCanvas(*canvas);
        return true;
    }
    UILayout parent;
    bool onCanvas = false;
    // The recursion reaches the canvas or the root first, and the children are laid out as the
    // calls return.
    if (const Transform* p = object.transform().parent()) onCanvas = Of(p->gameObject(), parent);
    out = ForChild(parent, object);
    return onCanvas;
}

void UILayout::Corners(Vec2 out[4]) const {
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    out[0] = toPixels.Apply({x0, y0});
    out[1] = toPixels.Apply({x0, y1});
    out[2] = toPixels.Apply({x1, y1});
    out[3] = toPixels.Apply({x1, y0});
}

Rect UILayout::PixelBounds() const {
    Vec2 c[4];
    Corners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool UILayout::Contains(Vec2 screen) const {
    const Affine2& m = toPixels;
    float det = m.a * m.d - m.b * m.c;
    // The negated test also rejects a NaN determinant before the inverse divides by it.
    if (!(std::fabs(det) > 1e-12f)) return false;  // squashed flat: nothing to hit
    float dx = screen.x - m.tx, dy = screen.y - m.ty;
    Vec2 local{(m.d * dx - m.c * dy) / det, (m.a * dy - m.b * dx) / det};
    return rect.Contains(local);
}

}  // namespace engine
