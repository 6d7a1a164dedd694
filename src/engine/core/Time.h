#pragma once
// Frame time as components see it. The engine fills it at the start of a frame.

#include <cstdint>

namespace engine {

struct Time {
    // Longest frame the world may see: a phone waking from sleep must not
    // teleport the world by minutes.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // scaled, clamped
    float unscaledDeltaTime = 0;  // clamped, independent of timeScale
    float timeScale = 1;
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;   // seconds since start
    uint64_t frameCount = 0;   // frames stepped so far
    int targetFrameRate = -1;  // asked of the front end; -1 = platform default
};

}  // namespace engine
