#pragma once
// Orthographic camera. Screen points are pixels with the origin at the top
// left and y down (as pointer events arrive); world y points up. The viewport
// is a rectangle in fractions of the screen, measured from the top left.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Affine2.h"
#include "engine/media/DrawList.h"

namespace engine {

template <class T>
class TypeBuilder;

class Camera : public Component {
    FF_COMPONENT(Camera)
  public:
    float orthographicSize = 5;  // half the visible height in world units
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor = Color::Black();

    static void Reflect(TypeBuilder<Camera>& t);

    // The first active camera on an object tagged "MainCamera", else the first active camera.
    static Camera* Main(Scene& scene);

    Rect PixelRect() const;  // viewport in pixels
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Maps world x, y to screen pixels.
    Affine2 WorldToPixels() const;
    ClipRect Clip() const;
    float PixelsPerUnit() const;
};

}  // namespace engine
