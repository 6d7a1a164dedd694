/*
 * Compares curve values with results worked out by hand: Hermite segments between keys, the
 * ready-made shapes, and keys inserted out of order. Keys are written as time, value, in tangent
 * and out tangent. A segment uses the out tangent of its left key and the in tangent of its right
 * key, and outside the keys the nearest end value holds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/media/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve none;
    EXPECT_EQ(none.Evaluate(0.5f), 0);
    // With a single key there is no segment, so its tangents of 5 and -5 must have no effect
    // before, on or after it.
    AnimationCurve one{{{2, 7, 5, -5}}};
    for (float t : {-1.0f, 2.0f, 3.0f}) EXPECT_EQ(one.Evaluate(t), 7) << t;
}

struct HermiteCase {
    float t, expected;
};

TEST(AnimationCurveTest, HermiteSegmentsUseOutThenInTangentScaledBySegmentLength) {
    // Tangents chosen so that mixing up in and out, or forgetting the segment length, shows.
    AnimationCurve curve{{{0, 0, 99, 2}, {2, 4, 1, -2}, {4, 4, 3, 99}}};
    const HermiteCase cases[] = {
        {0.5f, 1.09375f},  // s = 0.25: 0.140625*2*2 + 0.15625*4 - 0.046875*2*1
        {1.0f, 2.25f},     // s = 0.5:  0.125*2*2 + 0.5*4 - 0.125*2*1
        {2.0f, 4.0f},      // on a key
        {3.0f, 2.75f},     // s = 0.5:  0.5*4 + 0.125*2*(-2) + 0.5*4 - 0.125*2*3
        {-3.0f, 0.0f},     // clamped before the first key
        {9.0f, 4.0f},      // clamped after the last key
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    // The NaN case expects 0, the value of the first key, so such a time must not carry through
    // into the result.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "t=" << c.t;
}

TEST(AnimationCurveTest, FactoriesGiveTheirShapes) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 7.5f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    for (float t : {-1.0f, 0.3f, 2.0f}) EXPECT_EQ(constant.Evaluate(t), 3);
}

TEST(AnimationCurveTest, EaseOutBackOvershootsOnceThenSettles) {
    AnimationCurve back = AnimationCurve::EaseOutBack(0, 0, 1, 1, 0.1f);
    EXPECT_FLOAT_EQ(back.Evaluate(0.35f), 0.825f);  // 1.1 * (1 - (1 - 0.5)^2)
    EXPECT_FLOAT_EQ(back.Evaluate(0.7f), 1.1f);
    EXPECT_EQ(back.Evaluate(1), 1);
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000;
        float v = back.Evaluate(t);
        EXPECT_LE(v, 1.1f + 1e-6f) << t;
        // The peak of 1.1 is at t = 0.7. From there the curve comes down to 1 but must not dip
        // under it on the way.
        if (t > 0.7f && t < 1) {
            EXPECT_GT(v, 1) << t;
        } else if (t <= 0.7f) {
            EXPECT_GE(v, previous) << t;  // rises without wobbling
        }
        previous = v;
    }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRepeatedTimeMakesAStep) {
    AnimationCurve curve;
    curve.AddKey({2, 5});
    curve.AddKey({0, 0});
    curve.AddKey({1, 0});
    curve.AddKey({1, 5});  // after the key of equal time: a jump at t = 1
    ASSERT_EQ(curve.keys.size(), 4u);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[2].value, 5);
    EXPECT_EQ(curve.Evaluate(0.999f), 0);
    // The keys now run (0, 0), (1, 0), (1, 5), (2, 5). At exactly t = 1 the later of the two equal
    // keys wins, while just before it the flat first segment still gives 0.
    EXPECT_EQ(curve.Evaluate(1), 5);
    EXPECT_EQ(curve.Evaluate(1.5f), 5);
}

}  // namespace
}  // namespace engine
