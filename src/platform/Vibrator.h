#pragma once
// The device vibrator. Arguments go to the device unchanged: no checks, no
// clamping, so a caller's zero or negative length means what the device makes of it.

#include <cstdint>
#include <vector>

namespace platform {

class Vibrator {
  public:
    virtual ~Vibrator() = default;

    // Vibrates for the device's default length.
    virtual void Vibrate() = 0;
    // Vibrates for the given number of milliseconds.
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating off/on durations in milliseconds; repeat is the index to loop
    // from, or -1 for once.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) = 0;
    // Stops a running vibration (harmless when none runs).
    virtual void Cancel() = 0;
    // Whether this platform offers vibration at all.
    virtual bool HasVibrator() = 0;
};

}  // namespace platform
