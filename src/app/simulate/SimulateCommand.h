#pragma once
// `fingerfall simulate`: many seeded runs played by the bot, reported as
// runs.csv, summary.txt and survival.svg in the output folder; with
// --check-fair, the still-finger and perfect-player checks instead
// (fairness.txt and screenshots).

#include <iosfwd>

#include "app/simulate/SimulateOptions.h"

// Returns the exit code: 0 done (and fair), 1 unfair or failed, 2 bad input.
int SimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err);
