// A turn laid out once for four-wide arithmetic gives the floats of the scalar
// product and normalisation, to the bit, over ordinary and awkward values alike.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/QuatFactor.h"

namespace {

using namespace engine;

// Same bits, except that any NaN matches any NaN (its sign is not kept).
bool Same(float a, float b) {
    // NaN needs its own branch because two NaNs can differ in their bits; one NaN against a number
    // is still a mismatch.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(Quat a, Quat b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

TEST(QuatFactorTest, GivesTheNormalisedScalarProductToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> awkward = {
        0.0f,   -0.0f, 1,     -1,     0.5f, 1e-40f, -1e-40f,
        1e-20f, 1e20f, 3e38f, -3e38f, inf,  -inf,   std::numeric_limits<float>::quiet_NaN()};
    // A fixed seed makes a failing case come up again on the next run.
    std::mt19937 rng(3);
    // The distribution includes its upper end, hence size() - 1 as the last index.
    std::uniform_int_distribution<size_t> pick(0, awkward.size() - 1);
    std::uniform_real_distribution<float> u(-2, 2);
    // Mixes zeros of both signs, subnormals, infinities and NaN; squaring 3e38 overflows a float,
    // so the length used for normalising can itself become infinite.
    auto awkwardQuat = [&] {
        return Quat{awkward[pick(rng)], awkward[pick(rng)], awkward[pick(rng)], awkward[pick(rng)]};
    };
    auto turnAboutZ = [&] { return Quat::Euler({0, 0, u(rng) * 180}); };
    auto anyQuat = [&] { return Quat{u(rng), u(rng), u(rng), u(rng)}; };

    // Fixed cases come first: two identities, a zero quaternion, which has no length to divide by,
    // and signed zeros whose signs must survive.
    std::vector<std::pair<Quat, Quat>> cases = {{Quat::Identity(), Quat::Identity()},
                                                {Quat{0, 0, 0, 0}, Quat::Identity()},
                                                {Quat{-0.0f, 0, -0.0f, 1}, Quat{0, 0, -0.0f, 1}}};
    // Four pairs a round give 80000 random cases beside the three fixed ones.
    for (int i = 0; i < 20000; ++i) {
        cases.push_back({awkwardQuat(), awkwardQuat()});
        cases.push_back({anyQuat(), turnAboutZ()});
        cases.push_back({turnAboutZ(), anyQuat()});
        cases.push_back({awkwardQuat(), anyQuat()});
    }
    for (const auto& [a, b] : cases) {
        const Quat expected = (a * b).Normalized();
        // The factor is built from the right-hand operand b and applied to a; quaternion products
        // do not commute, so the roles cannot be swapped.
        const Quat got = QuatFactor(b).ApplyNormalized(a);
        ASSERT_TRUE(Same(got, expected))
            << "a " << a.x << " " << a.y << " " << a.z << " " << a.w << ", b " << b.x << " " << b.y
            << " " << b.z << " " << b.w << ": " << got.x << " " << got.y << " " << got.z << " "
            << got.w << " for " << expected.x << " " << expected.y << " " << expected.z << " "
            << expected.w;
        // The factor must also give back the turn it was built from, unchanged and not normalised.
        ASSERT_TRUE(Same(QuatFactor(b).quat(), b));
    }
}

}  // namespace
