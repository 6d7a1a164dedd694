#pragma once
// Seeded random numbers owned by the engine: the same seed gives the same run.

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform int in [min, max) (max excluded), like an index draw.
    int RangeInt(int min, int max);
    // Uniform float in [0, 1], both ends included.
    float Value();

  private:
    uint32_t Next();
    uint64_t state_ = 0, inc_ = 0;
};

}  // namespace engine
