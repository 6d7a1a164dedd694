#pragma once
// Keyframed easing curve: cubic Hermite segments between keys, flat outside
// them. Scene data stores curves as keys with in and out tangents.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // ascending time

    // Value at time t: 0 with no keys, the first/last key's value outside the keys (the
    // first for NaN).
    float Evaluate(float t) const;
    // Inserts a key keeping the keys in time order (after keys of equal time).
    void AddKey(Keyframe key);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop (zero tangents at both ends).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Fast start that passes the end value by overshoot x (v1 - v0) at 70% of
    // the time, then settles on v1 at t1.
    static AnimationCurve EaseOutBack(float t0, float v0, float t1, float v1,
                                      float overshoot = 0.1f);
};

}  // namespace engine
