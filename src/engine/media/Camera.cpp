/*
 * Converts between world units and screen pixels for an orthographic view. The viewport fractions
 * become a pixel rectangle, its height and orthographicSize give the scale, and the point
 * conversions and clip rectangle build on these. Nothing is cached, so changes to the screen,
 * camera or viewport count at the next call.
 */
#include "engine/media/Camera.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("viewport", &Camera::viewport)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(Scene& scene) {
    Camera* first = nullptr;
    for (auto& o : scene.Objects()) {
        // Destroyed or inactive objects are skipped, and a disabled camera does not count even
        // when its object has the tag.
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (auto* cam = o->GetComponent<Camera>(); cam && cam->enabled()) {
            if (o->tag == "MainCamera") return cam;
            if (!first) first = cam;
        }
    }
    return first;
}

Rect Camera::PixelRect() const {
    float w = float(engine().screenWidth()), h = float(engine().screenHeight());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::PixelsPerUnit() const {
    Rect r = PixelRect();
    // Size 5 shows 10 world units, so a viewport 600 pixels high gives 60 pixels per unit. The
    // fallback of 1 avoids dividing by a size of zero.
    return orthographicSize > 0 ? r.height / (2 * orthographicSize) : 1;
}

Affine2 Camera::WorldToPixels() const {
    Rect r = PixelRect();
    Vec3 c = gameObject().transform().position();
    float ppu = PixelsPerUnit();
    // x' = r.x + r.w/2 + (x - cx) * ppu ; y' = r.y + r.h/2 - (y - cy) * ppu
    return {ppu, 0, 0, -ppu, r.x + r.width / 2 - c.x * ppu, r.y + r.height / 2 + c.y * ppu};
}

// Inverse of WorldToScreenPoint, with z as the offset from the camera. With an 800x600 viewport,
// size 5 and the camera at the origin, pixel (400, 0) maps to world (0, 5).
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = PixelRect();
    Vec3 c = gameObject().transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - (r.x + r.width / 2)) / ppu,
            c.y - (screen.y - (r.y + r.height / 2)) / ppu, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToPixels().Apply({world.x, world.y});
    return {p.x, p.y, world.z - gameObject().transform().position().z};
}

ClipRect Camera::Clip() const {
    Rect r = PixelRect();
    // Rounds the edges rather than the width, so neighbouring viewports share a border. Two halves
    // of 101 pixels become 0..51 and 51..101; rounding each width of 50.5 would give 51 + 51 =
    // 102.
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.width)), y1 = int(std::lround(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
