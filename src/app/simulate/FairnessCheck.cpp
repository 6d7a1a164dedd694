/*
 * Runs simulated games to test whether the finger's position alone can decide a run.
 * StillFingerPoints picks the sample positions, and RunStillFinger holds one of them in a fresh
 * game. RunPerfectPlayer keeps one flag per grid cell, cuts the set by the obstacles after each
 * step and lets it grow by the finger's reach. If the set empties, a second game with the same
 * setup is stepped to that frame for the picture, which relies on equal setups playing out
 * equally.
 */
#include "app/simulate/FairnessCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/simulate/WorldGrid.h"
#include "engine/Engine.h"
#include "engine/media/Camera.h"

namespace {

using engine::PointerEventType;

// Positions 0..length-1 along one axis: every step, and every 2 near an edge.
std::vector<int> AxisPoints(int length, std::vector<float> edges, int step, int zone) {
    // The set sorts the points and merges those that steps and edge zones share. Length 10, step 4
    // and a zone of 2 around edge 0 give 0, 2, 4, 8, 9; the -2 falls outside and is dropped.
    std::set<int> out;
    // At least 1, because a step of zero would never leave the loop.
    for (int p = 0; p < length; p += std::max(1, step)) out.insert(p);
    out.insert(length - 1);
    for (float e : edges) {
        int centre = int(std::lround(e));
        for (int p = centre - zone; p <= centre + zone; p += 2)
            if (p >= 0 && p < length) out.insert(p);
    }
    return {out.begin(), out.end()};
}

// Both games of RunPerfectPlayer press here, so the second begins exactly as the first did.
engine::Vec2 StartPoint(SimulatedGame& game) {
    engine::Rect picture = game.PictureInWorld();
    return game.ToScreen({picture.x + picture.width / 2, picture.y + picture.height / 4});
}

}  // namespace

std::vector<engine::Vec2> StillFingerPoints(int width, int height, engine::Rect picture, int step,
                                            int edgeZone) {
    std::vector<engine::Vec2> points;
    float rowY = std::floor(float(height) * 0.75f);
    for (int x : AxisPoints(width, {0, float(width - 1), picture.x, picture.x + picture.width},
                            step, edgeZone))
        points.push_back({float(x), rowY});
    float columnX = std::floor(float(width) / 2);
    for (int y : AxisPoints(height, {0, float(height - 1), picture.y, picture.y + picture.height},
                            step, edgeZone))
        if (float(y) != rowY) points.push_back({columnX, float(y)});
    return points;
}

StillFingerResult RunStillFinger(const GameSetup& setup, engine::Vec2 screen, double budgetSeconds,
                                 const std::string& screenshotPath) {
    StillFingerResult result;
    result.screen = screen;
    SimulatedGame game(setup);
    std::string why;
    if (!game.errors().empty() || !game.BeginRun(screen, why)) {
        result.outcome = StillFingerResult::Outcome::CannotBegin;
        return result;
    }
    const int budget = int(std::lround(budgetSeconds / setup.dt));
    while (game.state() == GAMESTATE::PLAY && game.log().playFrames < budget) {
        // The picture is requested on the step that can fill the budget: 10 s at a dt of 0.02 s is
        // 500 frames, so when the count stands at 499.
        bool last = game.log().playFrames + 1 >= budget;
        game.Step(last ? screenshotPath : std::string());
    }
    result.seconds = double(game.log().playFrames) * setup.dt;
    if (game.state() == GAMESTATE::PLAY) {
        result.outcome = StillFingerResult::Outcome::Lived;
        result.screenshot = screenshotPath;
    } else {
        result.outcome = StillFingerResult::Outcome::Died;
        result.killer = game.log().killer;
        // The finger can die in the very step that took the picture, and only one that lived keeps
        // its file.
        if (!screenshotPath.empty()) std::remove(screenshotPath.c_str());
    }
    return result;
}

PerfectPlayerResult RunPerfectPlayer(const GameSetup& setup, float speedPixelsPerSecond,
                                     double capSeconds, float cell,
                                     const std::string& screenshotPath) {
    PerfectPlayerResult result;
    int forcedAt = -1;
    {
        // The enclosing block destroys this game before the second is built, since the game's
        // single instances are process-wide.
        SimulatedGame game(setup);
        if (!game.errors().empty()) {
            result.error = game.errors().front();
            return result;
        }
        if (!game.BeginRun(StartPoint(game), result.error)) return result;
        game.MakeFingerUntouchable();
        WorldGrid grid;
        grid.Cover(game.PictureInWorld(), cell);
        // How far, in cells, a finger may go in a frame. A slow finger covers less than a
        // cell per frame, so the set grows every few frames by what they add up to (it is
        // cut to the free cells every frame), plus half a cell: cells stand for areas.
        float perFrame = speedPixelsPerSecond / game.PixelsPerUnit() * setup.dt / cell;
        // At 0.4 cells per frame the set grows every 3 frames with a reach of 1.2 + 0.5 = 1.7
        // cells; at 3 cells per frame it grows every frame with a reach of 3.5.
        int every = std::max(1, int(std::ceil(1.0f / perFrame)));
        float reach = perFrame * float(every) + 0.5f;
        std::vector<uint8_t> alive(grid.blocked.size(), 1);
        std::vector<float> distance;
        const int cap = int(std::lround(capSeconds / setup.dt));
        result.tightest = 1;
        MarkObstacles(game.engine(), game.fingerLayerMask(), grid);
        // The set starts from all free cells, not just the pressed one, so an empty set later
        // means that no starting position would have helped.
        for (size_t i = 0; i < alive.size(); ++i) alive[i] = !grid.blocked[i];
        while (game.log().playFrames < cap) {
            game.Step();
            MarkObstacles(game.engine(), game.fingerLayerMask(), grid);
            size_t count = 0;
            if (game.frame() % every == 0) {
                // From every point alive before to any free point within reach.
                SquaredDistanceToMarked(alive, grid.cols, grid.rows, false, distance);
                // Distances are squared, so they are compared with the squared reach: for 1.7
                // cells the limit is 2.89, which admits a diagonal neighbour (2) but not a cell
                // two columns away (4). They were measured before this loop, so overwriting alive
                // does not disturb the cells still to come.
                for (size_t i = 0; i < alive.size(); ++i) {
                    alive[i] = distance[i] <= reach * reach && !grid.blocked[i];
                    count += alive[i];
                }
            } else {
                // Between growth frames cells can only be lost; one that an obstacle has covered
                // returns only through a later growth.
                for (size_t i = 0; i < alive.size(); ++i) {
                    alive[i] = alive[i] && !grid.blocked[i];
                    count += alive[i];
                }
            }
            result.tightest = std::min(result.tightest, double(count) / double(alive.size()));
            if (count == 0) {
                // The counter has already moved past the step just taken. If it reads 101, the set
                // emptied in step 100, and the second game stops at 100 so that its next step is
                // the one pictured.
                forcedAt = game.frame() - 1;
                break;
            }
        }
        result.seconds = double(game.log().playFrames) * setup.dt;
    }
    if (forcedAt < 0) return result;
    result.forcedDeath = true;
    result.frame = forcedAt;
    if (screenshotPath.empty()) return result;
    // The same world again, to picture that frame.
    SimulatedGame again(setup);
    std::string why;
    // When the second start fails, the forced death is still reported, just without a picture.
    if (!again.BeginRun(StartPoint(again), why)) return result;
    again.MakeFingerUntouchable();
    while (again.frame() < forcedAt) again.Step();
    again.Step(screenshotPath);
    result.screenshot = screenshotPath;
    return result;
}
