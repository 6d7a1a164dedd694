#pragma once
// `fingerfall run --headless`: steps the game a given number of frames at a
// fixed frame time, feeding scripted pointer events, and ends with one JSON
// line describing the run. Same inputs give the same output, byte for byte.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/ui/PointerEvent.h"

struct ScriptedPointerEvent {
    int frame = 0;  // delivered in the step with this index (0 = the first step)
    engine::PointerEvent event;
};

// Parses the input file's JSON array of {"frame", "type", "x", "y", "id"}.
bool ParsePointerScript(const std::string& json, std::vector<ScriptedPointerEvent>& out,
                        std::string& error);

// Runs the game; writes the result line to out and problems to err. Returns the exit code.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);
