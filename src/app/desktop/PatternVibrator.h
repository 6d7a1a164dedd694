#pragma once
// The vibrator on the desktop: a game controller's rumble, where one is
// plugged in. Plays lengths and Android-style patterns (alternating off/on
// milliseconds, looping from a given index) on any rumble device.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Vibrator.h"

// Something that can rumble for a while.
class RumbleDevice {
  public:
    virtual ~RumbleDevice() = default;
    // Whether a device is there (looks again if none was).
    virtual bool Available() = 0;
    // Rumbles for this many milliseconds from now, replacing any rumble; 0 stops.
    virtual void Rumble(uint32_t milliseconds) = 0;
};

class PatternVibrator : public platform::Vibrator {
  public:
    // Monotonic seconds.
    using Clock = std::function<double()>;
    // Length of a plain Vibrate(), as phones do it.
    static constexpr int64_t kDefaultMilliseconds = 400;

    PatternVibrator(RumbleDevice& device, Clock clock)
        : device_(device), clock_(std::move(clock)) {}

    void Vibrate() override { Vibrate(kDefaultMilliseconds); }
    // A zero or negative length stops the rumble.
    void Vibrate(int64_t milliseconds) override;
    // Negative durations count as zero; a repeat index outside the pattern plays it once.
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override;
    void Cancel() override;
    bool HasVibrator() override { return device_.Available(); }

    // Moves a running pattern on; call once per frame.
    void Update();
    bool PatternRunning() const { return !pattern_.empty(); }

  private:
    void Enter(size_t index, double start);

    RumbleDevice& device_;
    Clock clock_;
    std::vector<int64_t> pattern_;  // empty: no pattern runs
    int32_t repeat_ = -1;
    size_t index_ = 0;
    double segmentEnd_ = 0;
};

// The first SDL game controller that can rumble.
class GameControllerRumble : public RumbleDevice {
  public:
    GameControllerRumble();
    ~GameControllerRumble() override;
    GameControllerRumble(const GameControllerRumble&) = delete;
    GameControllerRumble& operator=(const GameControllerRumble&) = delete;

    bool Available() override;
    void Rumble(uint32_t milliseconds) override;

  private:
    SDL_GameController* controller_ = nullptr;
    bool subsystem_ = false;
};
