#pragma once
// `fingerfall replay FILE`: a recorded run played in the window at the speed
// it was played. The session before the run passes unseen, as fast as it can,
// up to a second before the run; the window's own input is ignored.

#include <iosfwd>

#include "app/CommandLine.h"

// Plays options.replayFile; at its end prints the result line to out (exit code
// 3 when it is not the recorded one) and keeps the last picture until the
// window closes. --quit-after N ends it after N frames.
int RunDesktopReplay(const RunOptions& options, std::ostream& out, std::ostream& err);
