#pragma once
// `fingerfall replay FILE`: a recorded run played in the window at the speed
// it was played. The session before the run passes unseen, as fast as it can,
// up to a second before the run; the window's own input is ignored.

#include <iosfwd>

#include "app/CommandLine.h"

// Plays options.replayFile; prints the result line to out at the end and keeps
// the last picture until the window closes (or ends after --quit-after frames).
int RunDesktopReplay(const RunOptions& options, std::ostream& out, std::ostream& err);
