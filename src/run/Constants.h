#pragma once
// Preference keys of the stored scores.

struct Constants {
    static constexpr const char* BEST_SCORE = "bestScore";
    static constexpr const char* LAST_SCORE = "lastScore";
};
