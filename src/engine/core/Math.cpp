#include "engine/core/Math.h"

namespace engine {

namespace {

// Sine and cosine of half the angle: the one place rotations meet trigonometry.
void HalfAngleSinCos(float degrees, float& s, float& c) {
    float half = degrees * kDeg2Rad * 0.5f;
    s = Sin(half);
    c = Cos(half);
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = Length(axis);
    if (len == 0) return Identity();
    float sine, cosine;
    HalfAngleSinCos(degrees, sine, cosine);
    float s = sine / len;
    return {axis.x * s, axis.y * s, axis.z * s, cosine};
}

Quat Quat::Euler(Vec3 d) {
    // A turn about z alone (the common case in a flat world): one sine and cosine.
    // The result matches the full product to the bit: the two identity factors
    // only add zeros, which turn a negative zero into a positive one.
    if (d.x == 0 && d.y == 0 && !std::signbit(d.x) && !std::signbit(d.y)) {
        float s, c;
        HalfAngleSinCos(d.z, s, c);
        return {0, 0, s + 0.0f, c};
    }
    Quat qx = AngleAxis(d.x, {1, 0, 0});
    Quat qy = AngleAxis(d.y, {0, 1, 0});
    Quat qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of q = qy * qx * qz.
    Quat q = Normalized();
    float sinX = 2 * (q.w * q.x - q.y * q.z);
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex = Asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999999f) {
        ey = Atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = Atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        ey = Atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

Quat NlerpUnclamped(Quat a, Quat b, float t) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Vec3 cx = r * Vec3{1, 0, 0} * s.x;
    Vec3 cy = r * Vec3{0, 1, 0} * s.y;
    Vec3 cz = r * Vec3{0, 0, 1} * s.z;
    Mat4 out;
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    for (int i = 0; i < 16; ++i) out.m[i] = v[i];
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::AffineInverse() const {
    // Invert the upper 3x3 by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (det == 0) return r;
    float inv = 1.0f / det;
    float n[9] = {A * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv,
                  B * inv, (a * i - c * g) * inv,  -(a * f - c * d) * inv,
                  C * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv};
    // n is row-major; store column-major.
    r.m[0] = n[0];
    r.m[4] = n[1];
    r.m[8] = n[2];
    r.m[1] = n[3];
    r.m[5] = n[4];
    r.m[9] = n[5];
    r.m[2] = n[6];
    r.m[6] = n[7];
    r.m[10] = n[8];
    Vec3 t{m[12], m[13], m[14]};
    Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

}  // namespace engine
