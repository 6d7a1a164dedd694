/*
 * Answers geometry queries by building a UILayout from the object on each call, so this class has
 * no cached layout to refresh after a field or transform changes. The anchored position has no
 * field of its own; it is read from and written to the transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

UILayout LayoutOf(const RectTransform& rt) {
    UILayout layout;
    UILayout::Of(rt.gameObject(), layout);
    return layout;
}

}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 local = transform().localPosition();
    // Keeps z, since the anchored position covers only x and y.
    transform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::SetLayout(Vec2 min, Vec2 max, Vec2 size, Vec2 position) {
    anchorMin = min;
    anchorMax = max;
    sizeDelta = size;
    // The pivot is left as it was, so position places whichever pivot is set.
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    return LayoutOf(*this).rect;
}

std::array<Vec2, 4> RectTransform::PixelCorners() const {
    std::array<Vec2, 4> out;
    LayoutOf(*this).Corners(out.data());
    return out;
}

Rect RectTransform::WorldRect() const {
    return LayoutOf(*this).PixelBounds();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return LayoutOf(*this).Contains(screen);
}

Canvas* RectTransform::canvas() const {
    // Starts at this object itself, so the nearest canvas wins when canvases are nested.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine
