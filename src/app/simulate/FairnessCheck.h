#pragma once
// Two checks that no run is decided by where the finger happens to be.
//
// Still fingers: a finger put down at a point and never moved must die within a
// time budget; one that lives is an exploit. A point where a press does not even
// begin the run (beside the interface) cannot be held, and is reported as such.
//
// Perfect player: the world is played forward with a finger that nothing hits (so
// the future is known), and the set of points a finger could occupy at that frame,
// still alive, moving no faster than the speed limit, is followed frame by frame.
// A frame where that set becomes empty is a death no player could avoid.

#include <string>
#include <vector>

#include "app/simulate/SimulatedGame.h"

struct StillFingerResult {
    enum class Outcome { Died, Lived, CannotBegin } outcome = Outcome::Died;
    engine::Vec2 screen;
    double seconds = 0;      // time in play until the death, or the budget
    std::string killer;      // group tag of the piece that hit
    std::string screenshot;  // the picture at the end of the budget, for one that lived
};

// The still-finger points: a row across the screen at three quarters of its height and
// a column down its middle, every step pixels and every 2 pixels within edgeZone pixels
// of an edge of the screen or of the picture (picture: the camera's viewport in pixels).
std::vector<engine::Vec2> StillFingerPoints(int width, int height, engine::Rect picture, int step,
                                            int edgeZone = 40);

// Holds a finger still at screen from the first press; a screenshot of one that lives
// is written to screenshotPath (when given).
StillFingerResult RunStillFinger(const GameSetup& setup, engine::Vec2 screen, double budgetSeconds,
                                 const std::string& screenshotPath);

struct PerfectPlayerResult {
    bool forcedDeath = false;
    int frame = -1;          // the step after which no point was left
    double seconds = 0;      // time in play followed (to the forced death or the cap)
    double tightest = 0;     // smallest share of the picture ever left, 0..1
    std::string screenshot;  // the picture at the forced death
    std::string error;
};

// cell: grid side in world units; screenshotPath: where a forced death's picture goes.
PerfectPlayerResult RunPerfectPlayer(const GameSetup& setup, float speedPixelsPerSecond,
                                     double capSeconds, float cell,
                                     const std::string& screenshotPath);
