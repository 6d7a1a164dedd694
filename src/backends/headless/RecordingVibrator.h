#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vibrator.h"

namespace backends {

// One call made on the vibrator, with its arguments as given.
struct VibratorCall {
    enum class Kind { Default, Length, Pattern, Cancel };

    Kind kind = Kind::Default;
    int64_t milliseconds = 0;      // Length
    std::vector<int64_t> pattern;  // Pattern
    int32_t repeat = 0;            // Pattern

    bool operator==(const VibratorCall&) const = default;
};

// Keeps every vibrate and cancel call, in order; HasVibrator answers hasVibrator.
class RecordingVibrator : public platform::Vibrator {
  public:
    void Vibrate() override { calls.push_back({VibratorCall::Kind::Default}); }
    void Vibrate(int64_t milliseconds) override {
        calls.push_back({VibratorCall::Kind::Length, milliseconds});
    }
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) override {
        calls.push_back({VibratorCall::Kind::Pattern, 0, pattern, repeat});
    }
    void Cancel() override { calls.push_back({VibratorCall::Kind::Cancel}); }
    bool HasVibrator() override {
        ++hasVibratorQueries;
        return hasVibrator;
    }

    std::vector<VibratorCall> calls;
    bool hasVibrator = true;
    int hasVibratorQueries = 0;
};

}  // namespace backends
