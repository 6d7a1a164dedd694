/*
 * Each interval between timestamps feeds a median window and leaves as one step or as whole
 * periods drawn from owed_; a stall clears owed_ and skips the window.
 */
#include "backends/web/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace backends::web {

FrameClock::Steps FrameClock::Advance(double timestampMs) {
    double last = last_;
    last_ = timestampMs;
    if (last < 0) return {1, static_cast<float>(period_)};
    double interval = std::max(0.0, (timestampMs - last) / 1000.0);
    if (interval >= kStallSeconds) {
        owed_ = 0;
        return {1, static_cast<float>(interval)};
    }
    if (interval > 0) Add(interval);
    if (std::abs(interval - period_) <= 0.1 * period_) return {1, static_cast<float>(period_)};
    // With the period steady at 10 ms, a 25 ms interval gives 2 steps and leaves 5 ms; a following
    // 7 ms makes 12, so 1 step and 2 ms left.
    owed_ += interval;
    int count = static_cast<int>(std::floor(owed_ / period_));
    owed_ -= count * period_;
    return {count, static_cast<float>(period_)};
}

void FrameClock::Restart() {
    last_ = -1;
    owed_ = 0;
}

void FrameClock::Add(double interval) {
    intervals_[static_cast<size_t>(next_)] = interval;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    // Sorting works on a copy because intervals_ must keep its ring order.
    std::array<double, kWindow> sorted = intervals_;
    auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + count_);
    if (count_ < kWindow || std::abs(*middle - period_) > kRetune * period_) period_ = *middle;
}

}  // namespace backends::web
