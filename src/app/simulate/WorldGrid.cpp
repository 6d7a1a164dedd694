/*
 * Lays a grid over an area, marks the cells whose centres lie in obstacles, and measures how far
 * each cell is from a marked one. Cover must come first, since it sizes the blocked array that
 * MarkObstacles clears and fills. The two distance functions work on any such row-by-row array:
 * one is exact and returns squares, the other takes two integer sweeps and returns plain
 * distances.
 */
#include "app/simulate/WorldGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

void WorldGrid::Cover(engine::Rect area, float cellSize) {
    cell = cellSize;
    // Rounded up, so the cells reach at least across the area: a width of 1 with cells of 0.3
    // gives 4 columns, 1.2 wide, starting 0.1 to the left of it. cellSize must be above zero.
    cols = std::max(1, int(std::ceil(area.width / cell)));
    rows = std::max(1, int(std::ceil(area.height / cell)));
    // Centred on the area, so both edges are sampled alike.
    world = {area.x + (area.width - float(cols) * cell) / 2,
             area.y + (area.height - float(rows) * cell) / 2, float(cols) * cell,
             float(rows) * cell};
    blocked.assign(size_t(cols) * size_t(rows), 0);
}

// Points outside land in the nearest border cell. Needs at least one column and row, as clamp is
// undefined when its upper bound is below the lower.
void WorldGrid::CellOf(engine::Vec2 p, int& col, int& row) const {
    col = std::clamp(int(std::floor((p.x - world.x) / cell)), 0, cols - 1);
    row = std::clamp(int(std::floor((p.y - world.y) / cell)), 0, rows - 1);
}

void MarkObstacles(engine::Engine& engine, int layerMask, WorldGrid& grid) {
    std::fill(grid.blocked.begin(), grid.blocked.end(), uint8_t(0));
    for (engine::Collider2D* c : engine.physics().colliders()) {
        int layer = c->layer();
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || !((unsigned(layerMask) >> layer) & 1u)) continue;
        if (!c->gameObject().CompareTag("Enemy")) continue;
        engine::Rect b = c->WorldBounds();
        // Cells whose centre lies within the bounds.
        int c0 = std::max(0, int(std::ceil((b.x - grid.world.x) / grid.cell - 0.5f)));
        // The centre of column i lies at i + 0.5 cells, hence the 0.5 taken off. With cells of 0.2
        // from x = 0, bounds from 0.55 to 1.05 give columns 3 and 4, centred at 0.7 and 0.9.
        // Bounds that hold no centre give an empty range.
        int c1 = std::min(grid.cols - 1,
                          int(std::floor((b.x + b.width - grid.world.x) / grid.cell - 0.5f)));
        int r0 = std::max(0, int(std::ceil((b.y - grid.world.y) / grid.cell - 0.5f)));
        int r1 = std::min(grid.rows - 1,
                          int(std::floor((b.y + b.height - grid.world.y) / grid.cell - 0.5f)));
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col) {
                uint8_t& cell = grid.blocked[size_t(grid.Index(col, r))];
                if (!cell && c->OverlapPoint(grid.Centre(col, r))) cell = 1;
            }
    }
}

namespace {

// One line of the distance transform (lower envelope of parabolas, after
// Felzenszwalb and Huttenlocher): squared distances f in, d out.
void Transform1D(const double* f, int n, double* d, std::vector<int>& v, std::vector<double>& z) {
    const double inf = 1e30;
    v.resize(size_t(n));
    z.resize(size_t(n) + 1);
    auto cross = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
    };
    // Parabola v[k] is the lowest between z[k] and z[k + 1]. A new one removes those it undercuts
    // over their whole stretch; z[0] lies below any crossing, so the first entry stops the search.
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[size_t(k)]);
        while (s <= z[size_t(k)]) s = cross(q, v[size_t(--k)]);
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q) ++k;
        int p = v[size_t(k)];
        // f is still read here after parts of d are written, so the two must not share memory.
        d[q] = double(q - p) * (q - p) + f[p];
    }
}

}  // namespace

void SquaredDistanceToMarked(const std::vector<uint8_t>& marked, int cols, int rows,
                             bool edgesMarked, std::vector<float>& out) {
    // Large but finite: true infinities would make the difference in cross undefined.
    const double far = 1e12;
    // With marked edges the grid gets a ring of marked cells around it.
    int pad = edgesMarked ? 1 : 0;
    int w = cols + 2 * pad, h = rows + 2 * pad;
    std::vector<double> grid(size_t(w) * size_t(h), edgesMarked ? 0.0 : far);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid[size_t((r + pad) * w + c + pad)] = marked[size_t(r * cols + c)] ? 0.0 : far;
    std::vector<int> v;
    std::vector<double> z, f(size_t(std::max(w, h))), d(size_t(std::max(w, h)));
    // Columns first, then rows over their results, which adds the two squared parts. A lone marked
    // cell 3 columns and 4 rows away gives 16 after the columns and 9 + 16 = 25 after the rows.
    for (int c = 0; c < w; ++c) {
        for (int r = 0; r < h; ++r) f[size_t(r)] = grid[size_t(r * w + c)];
        Transform1D(f.data(), h, d.data(), v, z);
        for (int r = 0; r < h; ++r) grid[size_t(r * w + c)] = d[size_t(r)];
    }
    for (int r = 0; r < h; ++r) {
        std::copy(grid.begin() + r * w, grid.begin() + (r + 1) * w, f.begin());
        Transform1D(f.data(), w, d.data(), v, z);
        std::copy(d.begin(), d.begin() + w, grid.begin() + r * w);
    }
    out.resize(size_t(cols) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out[size_t(r * cols + c)] = float(grid[size_t((r + pad) * w + c + pad)]);
}

void ChamferDistanceToMarked(const std::vector<uint8_t>& marked, int cols, int rows,
                             std::vector<int>& work, std::vector<float>& out) {
    // A ring of marked cells around the grid; steps cost 3 straight and 4 diagonally.
    const int w = cols + 2, h = rows + 2, far = 1 << 28;
    work.assign(size_t(w) * size_t(h), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            work[size_t((r + 1) * w + c + 1)] = marked[size_t(r * cols + c)] ? 0 : far;
    int* d = work.data();
    // Upwards sweep: it reads only neighbours already settled in this pass. The ring stays 0 and
    // spares the border cells a bounds check.
    for (int r = 1; r < h - 1; ++r)
        for (int c = 1; c < w - 1; ++c) {
            int& v = d[r * w + c];
            v = std::min({v, d[(r - 1) * w + c - 1] + 4, d[(r - 1) * w + c] + 3,
                          d[(r - 1) * w + c + 1] + 4, d[r * w + c - 1] + 3});
        }
    // The opposite order brings in distances from above and from the right.
    for (int r = h - 2; r >= 1; --r)
        for (int c = w - 2; c >= 1; --c) {
            int& v = d[r * w + c];
            v = std::min({v, d[(r + 1) * w + c + 1] + 4, d[(r + 1) * w + c] + 3,
                          d[(r + 1) * w + c - 1] + 4, d[r * w + c + 1] + 3});
        }
    out.resize(size_t(cols) * size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out[size_t(r * cols + c)] = float(d[(r + 1) * w + c + 1]) / 3.0f;
}
