#include "engine/physics/WorldFrame2D.h"

#include "engine/core/Transform.h"

namespace engine {

WorldFrame2D WorldFrame2D::Of(const Transform& transform) {
    WorldFrame2D f;
    f.origin = transform.position().xy();
    Vec3 s = transform.lossyScale();
    f.scale = {s.x, s.y};
    // The z angle of the Euler decomposition (z applied first) as cos and sin,
    // without trigonometry: for a pure z turn these are exact.
    Quat q = transform.rotation();
    float c = 1 - 2 * (q.x * q.x + q.z * q.z);
    float sn = 2 * (q.x * q.y + q.w * q.z);
    float len = std::sqrt(c * c + sn * sn);
    if (len > 0) {
        f.axisX = {c / len, sn / len};
        f.axisY = {-f.axisX.y, f.axisX.x};
    }
    return f;
}

Vec2 WorldFrame2D::ToWorld(Vec2 local) const {
    float x = local.x * scale.x, y = local.y * scale.y;
    return {origin.x + axisX.x * x + axisY.x * y, origin.y + axisX.y * x + axisY.y * y};
}

Vec2 WorldFrame2D::ToAxes(Vec2 world, Vec2 center) const {
    Vec2 d = world - center;
    return {d.x * axisX.x + d.y * axisX.y, d.x * axisY.x + d.y * axisY.y};
}

}  // namespace engine
