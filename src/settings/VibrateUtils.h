#pragma once
// The device vibrator for the game: vibrate once, for a length, in a pattern,
// and cancel. Static only. Arguments reach the platform's vibrator unchanged,
// and the player's vibration switch is not consulted here.
//
// The vibrator is looked up once per process, on the first call of any
// operation, and kept: install the platform services before the first call.

#include <cstdint>
#include <vector>

namespace platform {
class Vibrator;
}

class VibrateUtils {
  public:
    VibrateUtils() = delete;

    // The vibrator acquired on first use (null when the platform has none).
    static platform::Vibrator* vibrator();

    // Vibrates for the device's default length.
    static void Vibrate();
    // Vibrates for milliseconds, passed on as given (zero and negative included).
    static void Vibrate(int64_t milliseconds);
    // Off/on durations in milliseconds, and the index to repeat from; both as given.
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    // Stops a running vibration; asks the device even when none runs.
    static void Cancel();
    // What the platform's vibrator answers: on the desktop, whether SDL found a
    // rumble device. (On Android the answer would be true on any phone, with or
    // without a vibrator: there it only tells the platform.)
    static bool HasVibrator();
};
