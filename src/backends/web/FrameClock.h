#pragma once
// Turns the browser's animation-frame timestamps into the frame times the
// engine steps by. The display period is the running median of recent frame
// intervals (30, 60, 90, 120, 144 Hz or a variable rate alike); an interval
// within 10 % of it passes as the period itself, as on the desktop, so a wait
// of one frame time does not slip a frame on timer noise. Stalls pass as
// measured (the engine clamps them) and never enter the estimate.

#include <array>

namespace backends::web {

class FrameClock {
  public:
    static constexpr double kDefaultPeriod = 1.0 / 60;
    // Intervals in the running median: a quarter of a second at 60 Hz.
    static constexpr int kWindow = 15;
    // Longer gaps are stalls (a busy tab, a page coming back), not display periods.
    static constexpr double kStallSeconds = 0.25;

    // The frame time, in seconds, of the frame drawn at timestampMs (milliseconds
    // on any fixed clock). The first frame, and the first after Restart, lasts one period.
    float Tick(double timestampMs);
    // The next frame is a first frame again (the page was hidden: no frames ran).
    void Restart() { last_ = -1; }
    // The display period estimated so far, in seconds.
    double Period() const { return period_; }

  private:
    void Add(double interval);

    std::array<double, kWindow> intervals_{};
    int count_ = 0, next_ = 0;
    double last_ = -1;
    double period_ = kDefaultPeriod;
};

}  // namespace backends::web
