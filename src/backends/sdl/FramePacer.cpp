#include "backends/sdl/FramePacer.h"

#include <thread>

namespace backends::sdl {

namespace {
// Sleeping may overshoot by scheduler slack; spin for the last part instead.
constexpr auto kSpin = std::chrono::microseconds(1500);
}  // namespace

FramePacer::FramePacer(double framesPerSecond) : last_(Clock::now()) {
    SetFrameRate(framesPerSecond);
    due_ = last_ + period_;
}

void FramePacer::SetFrameRate(double framesPerSecond) {
    framesPerSecond_ = framesPerSecond;
    period_ = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / framesPerSecond))
                                  : Clock::duration::zero();
}

double FramePacer::Wait() {
    if (period_ > Clock::duration::zero()) {
        if (due_ - Clock::now() > kSpin) std::this_thread::sleep_until(due_ - kSpin);
        while (Clock::now() < due_) std::this_thread::yield();
    }
    Clock::time_point now = Clock::now();
    due_ += period_;
    // After a stall start afresh rather than rushing frames to catch up.
    if (due_ < now) due_ = now + period_;
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace backends::sdl
