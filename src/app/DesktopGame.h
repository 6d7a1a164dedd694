#pragma once
// The desktop front end: the game in an SDL window with the GL renderer, SDL
// sound, house ads and the desktop device services.

#include <iosfwd>

#include "app/CommandLine.h"

// Runs the game until the window closes (or --quit-after frames); returns the exit code.
int RunDesktopGame(const RunOptions& options, std::ostream& err);
