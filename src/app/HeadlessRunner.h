#pragma once
// `fingerfall run --headless`: steps the game a given number of frames at a
// fixed frame time (or the frames of an input file or a replay, each with its
// own time), feeding their pointer events, and ends with one JSON line
// describing the run. Same inputs give the same output, byte for byte.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/replay/ReplayFile.h"

// Runs the game; writes the result line to out and problems to err. Returns the exit code.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);
