// The grid the bot and the perfect player see the world through.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/simulate/WorldGrid.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

// Checks the fast transform against the plain definition: for each cell, the smallest squared
// distance to any marked cell, found by trying them all.
TEST(WorldGrid, DistanceTransformMatchesBruteForce) {
    // A fixed seed gives the same grids on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        int cols, rows;
        double density;
        bool edges;
    };
    // Beyond ordinary grids these cover the extremes: a single empty cell with edges, a grid with
    // nothing to measure to, and one that is fully marked, where every distance is 0. Unequal
    // sides expose swapped rows and columns.
    for (Case c : {Case{1, 1, 0.0, true}, Case{13, 7, 0.05, false}, Case{13, 7, 0.05, true},
                   Case{20, 31, 0.3, false}, Case{9, 4, 0.0, false}, Case{6, 6, 1.0, false}}) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        std::vector<uint8_t> marked(size_t(c.cols * c.rows));
        std::bernoulli_distribution pick(c.density);
        for (auto& m : marked) m = pick(random);
        // Passed in empty, so the function has to size it to the grid.
        std::vector<float> got;
        SquaredDistanceToMarked(marked, c.cols, c.rows, c.edges, got);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                double best = 1e12;
                for (int r2 = 0; r2 < c.rows; ++r2)
                    for (int c2 = 0; c2 < c.cols; ++c2)
                        if (marked[size_t(r2 * c.cols + c2)])
                            best = std::min(best,
                                            double((r - r2) * (r - r2) + (col - c2) * (col - c2)));
                if (c.edges) {  // the ring just outside the grid
                    // The nearest cell of the ring lies straight out from a side, hence the + 1:
                    // column 0 is 1 away from column -1, and in a grid 13 wide column 12 is 13 -
                    // 12 = 1 away.
                    double edge = std::min({col + 1, c.cols - col, r + 1, c.rows - r});
                    best = std::min(best, edge * edge);
                }
                // With no marks and no edges there is no distance; the result need only be huge,
                // not a particular value.
                if (best >= 1e12)
                    EXPECT_GT(got[size_t(r * c.cols + col)], 1e9) << col << "," << r;
                else
                    EXPECT_FLOAT_EQ(got[size_t(r * c.cols + col)], float(best)) << col << "," << r;
            }
    }
}

TEST(WorldGrid, ChamferDistanceStaysNearTheStraightLine) {
    std::mt19937 random(11);
    std::bernoulli_distribution pick(0.04);
    const int cols = 30, rows = 40;
    std::vector<uint8_t> marked(size_t(cols * rows));
    for (auto& m : marked) m = pick(random);
    std::vector<float> exact, chamfer;
    std::vector<int> work;
    // Edges are switched on here because the chamfer version, which has no such switch, is held to
    // distances that count them.
    SquaredDistanceToMarked(marked, cols, rows, true, exact);
    ChamferDistanceToMarked(marked, cols, rows, work, chamfer);
    for (size_t i = 0; i < exact.size(); ++i) {
        float straight = std::sqrt(exact[i]);
        // The exact result is squared and the chamfer one is not, hence the root. The slack is 8
        // percent, so 0.4 at a distance of 5; the small constant leaves room for rounding on
        // marked cells, where 8 percent of 0 is 0.
        EXPECT_NEAR(chamfer[i], straight, straight * 0.08f + 1e-4f) << i;
    }
}

TEST(WorldGrid, MarksTheCellsWhoseCentreAnEnemyHolds) {
    engine::Engine e;
    auto piece = [&](const char* tag, int layer, engine::Vec2 at, float degrees) {
        engine::GameObject* go = e.scene().CreateGameObject(tag);
        go->tag = tag;
        go->layer = layer;
        go->transform().SetPosition({at.x, at.y, 0});
        go->transform().SetRotation(engine::Quat::Euler(0, 0, degrees));
        go->transform().SetLocalScale({2, 0.5f, 1});
        return go->AddComponent<engine::BoxCollider2D>();
    };
    // Tilted by 30 degrees, so that marking the cells of its upright bounding box would fail. The
    // two pieces below each miss one condition, the layer or the tag, and stand clear of the bar,
    // so marking either shows up as a mismatch.
    engine::BoxCollider2D* bar = piece("Enemy", 8, {1, 1}, 30);
    piece("Enemy", 3, {-2, -2}, 0);    // outside the mask
    piece("Untagged", 8, {-2, 2}, 0);  // not an obstacle
    WorldGrid grid;
    // 8 units at 0.25 a cell make 32 cells each way.
    grid.Cover({-4, -4, 8, 8}, 0.25f);
    EXPECT_EQ(grid.cols, 32);
    EXPECT_EQ(grid.rows, 32);
    // The mask has one bit per layer; 1 << 8 admits layer 8 alone.
    MarkObstacles(e, 1 << 8, grid);
    int marked = 0;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            bool inside = bar->OverlapPoint(grid.Centre(c, r));
            EXPECT_EQ(bool(grid.blocked[size_t(grid.Index(c, r))]), inside) << c << "," << r;
            marked += inside;
        }
    // A cell covers 0.25 * 0.25 = 0.0625, so the bar should hold about 16; 12 to 20 pass. Without
    // this check, a collider that contains no point at all would agree with an empty grid.
    EXPECT_NEAR(marked * 0.0625, 1.0, 0.3);  // the bar's area, 2 × 0.5
}

}  // namespace
