#pragma once
// The layout of a UI object inside its parent's rectangle (or the canvas).
//
// All values are canvas units with y UP inside a rectangle; anchors and pivot
// are fractions of a rectangle: (0, 0) is its bottom left, (1, 1) its top right.
//   - anchorMin / anchorMax: the corners of the anchor box as fractions of the
//     parent rectangle (equal anchors: a point; apart: the box stretches).
//   - sizeDelta: the size added to the anchor box (with a point anchor, the size).
//   - pivot: the point of this rectangle that the anchored position places, and
//     about which local scale and rotation act.
//   - The anchored position IS transform().localPosition() (x, y): the pivot's
//     offset from the anchor reference point (the anchor box at the pivot's
//     fractions). So anything that animates local position or scale moves UI too.
// Local scale scales the rectangle (and its children) about the pivot; a z
// rotation turns the drawing and the hit area. Objects below a canvas without a
// RectTransform fill their parent's rectangle.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Affine2.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;

class RectTransform : public Component {
    FF_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    static void Reflect(TypeBuilder<RectTransform>& t);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Anchors and offsets in one call: the anchor box, then the pivot's offset from it.
    void SetLayout(Vec2 min, Vec2 max, Vec2 size, Vec2 position);

    // This rectangle in its own canvas units, relative to the pivot (y up).
    Rect rect() const;
    // The rectangle's corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> PixelCorners() const;
    // Screen-pixel rectangle (origin top left, y down) around the corners.
    Rect WorldRect() const;
    // Whether a screen point (pixels, origin top left) falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    // The canvas this object is laid out in, or nullptr.
    Canvas* canvas() const;
};

}  // namespace engine
