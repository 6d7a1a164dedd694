#pragma once
// 2D affine map from local units to screen pixels:
//   x' = a x + c y + tx,   y' = b x + d y + ty.
// Screen y points down, so Rotation() negates the usual sine to turn
// counter-clockwise as the player sees it; RotationYUp() is the usual turn for
// frames whose y points up (the world, a sprite's unit box).

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr bool operator==(const Affine2&) const = default;

    // Maps a point.
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Maps a direction (no translation).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The map that applies o first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Largest factor by which the map stretches a length (for tessellation detail).
    float MaxScale() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = std::sqrt(c * c + d * d);
        return sx > sy ? sx : sy;
    }

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise on screen by the given degrees.
    static Affine2 Rotation(float degrees) {
        float r = degrees * kDeg2Rad;
        float cs = Cos(r), sn = Sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    // Scale, then rotate (counter-clockwise on screen), then move to position.
    static Affine2 TRS(Vec2 position, float degrees, Vec2 scale) {
        return Translation(position) * Rotation(degrees) * Scale(scale);
    }
    // Counter-clockwise by the given degrees in a y-up frame (world, sprite box).
    static Affine2 RotationYUp(float degrees) { return Rotation(-degrees); }
    // Scale, then rotate (counter-clockwise, y up), then move to position, all in a y-up frame.
    static Affine2 TRSYUp(Vec2 position, float degrees, Vec2 scale) {
        return Translation(position) * RotationYUp(degrees) * Scale(scale);
    }
};

}  // namespace engine
