#include "backends/web/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace backends::web {

float FrameClock::Tick(double timestampMs) {
    double last = last_;
    last_ = timestampMs;
    if (last < 0) return static_cast<float>(period_);
    double interval = std::max(0.0, (timestampMs - last) / 1000.0);
    if (interval > 0 && interval < kStallSeconds) Add(interval);
    bool onGrid = std::abs(interval - period_) <= 0.1 * period_;
    return static_cast<float>(onGrid ? period_ : interval);
}

void FrameClock::Add(double interval) {
    intervals_[static_cast<size_t>(next_)] = interval;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    std::array<double, kWindow> sorted = intervals_;
    auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + count_);
    period_ = *middle;
}

}  // namespace backends::web
