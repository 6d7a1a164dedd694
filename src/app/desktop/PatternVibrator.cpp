/*
 * Plays timed patterns on a rumble device without a thread or timer of its own. Vibrate stores the
 * pattern, Enter starts one entry and notes when it ends, and Update moves on once that time has
 * passed. An empty pattern_ means nothing is running, which is why plain lengths and Cancel clear
 * it. The SDL device looks for a controller that can rumble and keeps it open while it stays
 * plugged in.
 */
#include "app/desktop/PatternVibrator.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Keeps a 64-bit length from wrapping: -5 becomes 0, and anything above 4294967295 becomes that
// number.
uint32_t Milliseconds(int64_t ms) {
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

void PatternVibrator::Vibrate(int64_t milliseconds) {
    pattern_.clear();
    device_.Rumble(Milliseconds(milliseconds));
}

void PatternVibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    pattern_.clear();
    device_.Rumble(0);
    if (pattern.empty()) return;
    pattern_ = pattern;
    for (int64_t& ms : pattern_) ms = std::max<int64_t>(ms, 0);
    bool loops = repeat >= 0 && static_cast<size_t>(repeat) < pattern_.size();
    // A loop of zero length would never let time pass.
    if (loops && std::accumulate(pattern_.begin() + repeat, pattern_.end(), int64_t{0}) == 0)
        loops = false;
    repeat_ = loops ? repeat : -1;
    // Update follows at once so that a pattern with a zero first pause, such as {0, 100}, rumbles
    // now and not a frame later.
    Enter(0, clock_());
    Update();
}

void PatternVibrator::Cancel() {
    pattern_.clear();
    device_.Rumble(0);
}

void PatternVibrator::Enter(size_t index, double start) {
    index_ = index;
    segmentEnd_ = start + static_cast<double>(pattern_[index]) / 1000.0;
    // Even entries are pauses, odd ones rumble; a rumble stops by itself.
    if (index % 2 == 1 && pattern_[index] > 0) device_.Rumble(Milliseconds(pattern_[index]));
}

void PatternVibrator::Update() {
    double now = clock_();
    while (!pattern_.empty() && now >= segmentEnd_) {
        size_t next = index_ + 1;
        if (next == pattern_.size()) {
            if (repeat_ < 0) {
                pattern_.clear();
                return;
            }
            next = static_cast<size_t>(repeat_);
        }
        // The next entry starts when the last one was due to end, not now, so late frames do not
        // add up to drift. One call can pass several entries.
        Enter(next, segmentEnd_);
    }
}

GameControllerRumble::GameControllerRumble() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GameControllerRumble::~GameControllerRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllerRumble::Available() {
    if (!subsystem_) return false;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        // Rumble support is asked of an open controller, so one without it has to be closed again.
        if (c && SDL_GameControllerHasRumble(c))
            controller_ = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    return controller_ != nullptr;
}

void GameControllerRumble::Rumble(uint32_t milliseconds) {
    if (!Available()) return;
    Uint16 strength = milliseconds > 0 ? 0xC000 : 0;
    SDL_GameControllerRumble(controller_, strength, strength, milliseconds);
}
