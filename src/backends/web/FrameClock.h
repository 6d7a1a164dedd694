#pragma once
// Turns the browser's animation-frame timestamps into the engine steps of each
// frame. The display period is the running median of recent frame intervals
// (30, 60, 90, 120, 144 Hz or a variable rate alike); an interval within 10 %
// of it passes as one step of the period itself, as on the desktop, so a wait
// of one frame time does not slip a frame on timer noise. The period holds
// still through noise (see kRetune) and moves on a change of refresh rate.
//
// Other intervals (a frame the browser dropped, a variable-refresh display
// between rates) are paid in whole steps of the period, the remainder carried
// to the next frame: every step then lasts the same, and a routine that waits
// the last frame's time never skips a step because a short frame followed a
// long one (which would slow the game on an uneven display). Stalls (a busy
// tab, a page coming back) pass as one step of the measured time, which the
// engine clamps; they never enter the estimate.

#include <array>

namespace backends::web {

class FrameClock {
  public:
    static constexpr double kDefaultPeriod = 1.0 / 60;
    // Intervals in the running median: a quarter of a second at 60 Hz.
    static constexpr int kWindow = 15;
    // Longer gaps are stalls, not display periods.
    static constexpr double kStallSeconds = 0.25;
    // Once the window is full, the period follows the median only when they
    // differ by more than this: a step shorter than the last one costs the
    // finger a step, so timer noise must not nudge the period down and up.
    static constexpr double kRetune = 0.02;

    // What one animation frame runs: `count` engine steps of `seconds` each
    // (count may be 0: a frame shorter than a step waits for the next one).
    struct Steps {
        int count = 1;
        float seconds = static_cast<float>(kDefaultPeriod);
    };

    // The steps of the frame drawn at timestampMs (milliseconds on any fixed
    // clock). The first frame, and the first after Restart, is one period.
    Steps Advance(double timestampMs);
    // The next frame is a first frame again (the page was hidden: no frames ran).
    void Restart();
    // The display period estimated so far, in seconds.
    double Period() const { return period_; }

  private:
    void Add(double interval);

    std::array<double, kWindow> intervals_{};
    int count_ = 0, next_ = 0;
    double last_ = -1;
    double period_ = kDefaultPeriod;
    double owed_ = 0;  // measured time not yet handed out as steps, in seconds
};

}  // namespace backends::web
