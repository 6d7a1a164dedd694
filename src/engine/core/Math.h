#pragma once
// Small value types shared by the whole engine. Angles are degrees at the API
// surface; y points up the screen in world space; +z points into the screen,
// so a positive rotation about z turns counter-clockwise as the player sees it.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Trigonometry in float for the whole engine and game. The float functions of C
// libraries differ in the last bit (glibc on the desktop and musl on the web disagree
// on a few percent of arguments), and one bit is enough for a replay to drift. In
// double, then rounded once, they agree: use these rather than the std:: float ones.
inline float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float Asin(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)));
}
inline float Acos(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied z first, then x, then y (q = qy * qx * qz):
    // for the flat world of this engine only z matters.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Inverse of Euler(): each angle in [0, 360).
    Vec3 EulerAngles() const;
    inline Quat Normalized() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

// The product and the normalisation run on every turn of every piece: inline, so
// the four floats stay in registers instead of a round trip through memory.
inline Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quat Quat::Normalized() const {
    // No test for a length of exactly one, the usual case: dividing by one changes
    // nothing, and that branch goes either way at random, which costs more than the
    // division.
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 operator*(Quat q, Vec3 v);
// Normalised linear interpolation; t is not clamped.
Quat NlerpUnclamped(Quat a, Quat b, float t);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

// Axis-aligned rectangle; for viewports the fields are fractions of the screen.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// Column-major 4x4 affine matrix used for the transform hierarchy.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 AffineInverse() const;
};

// Rounds to the nearest whole number, halves to even (12.5 -> 12, 13.5 -> 14).
inline float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

}  // namespace engine
