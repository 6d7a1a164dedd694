#include "engine/media/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;  // NaN too
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; keys.front().time < t < keys.back().time, so both neighbours exist
    // and the segment has a positive length.
    auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    float dt = k1.time - k0.time;
    float s = (t - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    keys.insert(at, key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return {{{t0, value, 0, 0}, {t1, value, 0, 0}}};
}

AnimationCurve AnimationCurve::EaseOutBack(float t0, float v0, float t1, float v1,
                                           float overshoot) {
    float tPeak = t0 + (t1 - t0) * 0.7f;
    float peak = v1 + (v1 - v0) * overshoot;
    // An out tangent of twice the mean slope with a flat arrival makes the first segment
    // 1 - (1 - s)^2: it rises without passing the peak, so the peak is the curve's extreme.
    float start = tPeak != t0 ? 2 * (peak - v0) / (tPeak - t0) : 0;
    return {{{t0, v0, start, start}, {tPeak, peak, 0, 0}, {t1, v1, 0, 0}}};
}

}  // namespace engine
