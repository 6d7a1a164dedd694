#pragma once
// Vibration through navigator.vibrate. Patterns come as alternating off/on
// milliseconds (off first) and may loop from an index; the browser plays
// on/off lists once, so a page timer starts each repeat.

#include <cstdint>
#include <vector>

#include "platform/Vibrator.h"

namespace backends::web {

class WebVibrator : public platform::Vibrator {
  public:
    // Length of a plain Vibrate(), as phones do it.
    static constexpr int64_t kDefaultMilliseconds = 400;

    ~WebVibrator() override { Cancel(); }
    void Vibrate() override { Vibrate(kDefaultMilliseconds); }
    void Vibrate(int64_t milliseconds) override;
    // Negative durations count as zero; a repeat index outside the pattern plays it once.
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override;
    void Cancel() override;
    // False where the browser has no navigator.vibrate (desktop Safari, Firefox on iOS).
    bool HasVibrator() override;
};

}  // namespace backends::web
