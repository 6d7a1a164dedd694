#include "engine/core/Random.h"

namespace engine {

// PCG32 (O'Neill): small, fast, well distributed; integer steps only, so a seed
// gives the same draws whatever the compiler or its floating-point settings.
void Random::SetSeed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::Value() {
    return static_cast<float>(double(Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    double t = double(Next()) / 4294967295.0;
    return static_cast<float>(double(min) + (double(max) - double(min)) * t);
}

int Random::RangeInt(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(max - min);
    return min + static_cast<int>(Next() % span);
}

}  // namespace engine
