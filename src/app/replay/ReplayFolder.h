#pragma once
// The folder of recorded runs: run-<n>.json with n counting up, the newest
// kRunsKept kept, and best.json, the run of the latest new best score.

#include <string>
#include <vector>

inline constexpr size_t kRunsKept = 20;

// Writes text as the next run (and as best.json when best), each file written
// whole under a temporary name and renamed into place; then removes the oldest
// runs beyond kRunsKept. False with error when a file could not be written.
bool SaveRunReplay(const std::string& folder, const std::string& text, bool best,
                   std::string& error);

// The kept runs' file names, oldest first.
std::vector<std::string> KeptRunReplays(const std::string& folder);
