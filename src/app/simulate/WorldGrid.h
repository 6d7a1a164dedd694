#pragma once
// The picture as a grid of cells, each marked when an obstacle holds its centre:
// what the bot sees and where the perfect player can be. Row 0 is the bottom.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

struct WorldGrid {
    engine::Rect world;  // the area covered, in world units
    float cell = 0.2f;   // side of a cell, in world units
    int cols = 0, rows = 0;
    std::vector<uint8_t> blocked;  // cols × rows, by row

    // Sizes the grid to cover area with cells of the given side (all cells free).
    void Cover(engine::Rect area, float cellSize);
    int Index(int col, int row) const { return row * cols + col; }
    engine::Vec2 Centre(int col, int row) const {
        return {world.x + (float(col) + 0.5f) * cell, world.y + (float(row) + 0.5f) * cell};
    }
    // The cell holding a world point, clamped into the grid.
    void CellOf(engine::Vec2 p, int& col, int& row) const;
};

// Marks the cells whose centre an obstacle the finger can hit holds: colliders tagged
// "Enemy" on a layer of layerMask.
void MarkObstacles(engine::Engine& engine, int layerMask, WorldGrid& grid);

// Distances, in cells, from each cell to the nearest marked cell, by the 3-4
// chamfer rule (within 8 % of the straight-line distance, and cheap): what the
// bot needs to rank points. Cells beyond the grid count as marked.
void ChamferDistanceToMarked(const std::vector<uint8_t>& marked, int cols, int rows,
                             std::vector<int>& work, std::vector<float>& out);

// Squared distances, in cells, from each cell to the nearest marked cell (exact
// Euclidean distance transform); cells beyond the grid count as marked when
// edgesMarked. A grid with nothing marked gives a large value everywhere.
void SquaredDistanceToMarked(const std::vector<uint8_t>& marked, int cols, int rows,
                             bool edgesMarked, std::vector<float>& out);
