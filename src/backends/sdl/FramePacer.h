#pragma once
// Caps the frame rate from a monotonic clock, for drivers without vsync (Xvfb,
// many Linux desktops): sleeps most of the remaining frame time, then spins
// the last stretch for precision.

#include <chrono>

namespace backends::sdl {

class FramePacer {
  public:
    // A rate of 0 or less does not wait, only measures.
    explicit FramePacer(double framesPerSecond = 60);

    // Waits until the next frame is due; returns the seconds since the previous
    // call (since construction for the first).
    double Wait();
    // Changes the target rate from the next frame on.
    void SetFrameRate(double framesPerSecond);
    double FrameRate() const { return framesPerSecond_; }

  private:
    using Clock = std::chrono::steady_clock;

    double framesPerSecond_ = 0;
    Clock::duration period_{};
    Clock::time_point due_;
    Clock::time_point last_;
};

}  // namespace backends::sdl
