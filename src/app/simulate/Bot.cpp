#include "app/simulate/Bot.h"

#include <algorithm>
#include <cmath>

Bot::Bot(const BotSettings& settings, engine::Rect picture, float pixelsPerUnit, float dt)
    : settings_(settings), dt_(dt) {
    stepUnits_ = settings.speedPixelsPerSecond / pixelsPerUnit * dt;
    delayFrames_ = std::max(0, int(std::lround(settings.delaySeconds / dt)));
    grid_.Cover(picture, settings.cell);
    target_ = {picture.x + picture.width / 2, picture.y + picture.height / 4};
}

void Bot::See(engine::Engine& engine, int layerMask) {
    MarkObstacles(engine, layerMask, grid_);
    if (seen_.size() > size_t(delayFrames_)) {
        // Reuse the oldest buffer for the newest picture.
        std::vector<uint8_t> oldest = std::move(seen_.front());
        seen_.pop_front();
        oldest = grid_.blocked;
        seen_.push_back(std::move(oldest));
    } else {
        seen_.push_back(grid_.blocked);
    }
}

void Bot::BuildView(float scroll) {
    // What the bot knows: the oldest picture it remembers, moved down by the scroll
    // since then, with what the obstacles sweep over in the next look-ahead.
    const std::vector<uint8_t>& old = seen_.front();
    float age = float(seen_.size() - 1) * dt_;
    int shift = int(std::lround(scroll * age / grid_.cell));
    int sweep = int(std::lround(scroll * settings_.lookAheadSeconds / grid_.cell));
    int cols = grid_.cols, rows = grid_.rows;
    view_.assign(old.size(), 0);
    for (int c = 0; c < cols; ++c) {
        // Sliding count of marked cells in rows r+shift .. r+shift+sweep of the old picture.
        int count = 0;
        auto at = [&](int r) { return r >= 0 && r < rows ? old[size_t(r * cols + c)] : 0; };
        for (int k = 0; k <= sweep; ++k) count += at(shift + k);
        for (int r = 0; r < rows; ++r) {
            if (count) view_[size_t(r * cols + c)] = 1;
            count += at(r + shift + sweep + 1) - at(r + shift);
        }
    }
    ChamferDistanceToMarked(view_, cols, rows, work_, clearance_);
}

int Bot::Pick(int start, float margin) {
    // Breadth-first through cells clear by the margin, from the finger's cell; the
    // best is the clearest cell of the lower half, less a little for the way there.
    int cols = grid_.cols, rows = grid_.rows;
    const float need = margin / grid_.cell;
    parent_.assign(clearance_.size(), -1);
    pathLength_.assign(clearance_.size(), 0);
    hops_.assign(clearance_.size(), 0);
    queue_.clear();
    queue_.push_back(start);
    parent_[size_t(start)] = start;
    int best = start;
    float bestScore = -1e30f;
    const float capCells = 2.0f / grid_.cell;  // beyond two units, clearer is not safer
    const float perCell = 0.15f;  // what a cell of way costs against a cell of clearance
    for (size_t head = 0; head < queue_.size(); ++head) {
        int i = queue_[head];
        int r = i / cols, c = i % cols;
        // Nothing farther out can beat the best found: every later cell lies at least
        // this many steps away, and even a clearance at the cap would not make up for it.
        if (capCells - perCell * float(hops_[size_t(i)]) < bestScore) break;
        if (r < rows / 2) {
            float clear = std::min(clearance_[size_t(i)], capCells);
            float score = clear - perCell * pathLength_[size_t(i)];
            if (score > bestScore) bestScore = score, best = i;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                int nr = r + dr, nc = c + dc;
                if ((dr == 0 && dc == 0) || nr < 0 || nr >= rows || nc < 0 || nc >= cols) continue;
                int n = nr * cols + nc;
                if (parent_[size_t(n)] >= 0 || clearance_[size_t(n)] < need) continue;
                parent_[size_t(n)] = i;
                pathLength_[size_t(n)] = pathLength_[size_t(i)] + (dr && dc ? 1.414f : 1.0f);
                hops_[size_t(n)] = hops_[size_t(i)] + 1;
                queue_.push_back(n);
            }
    }
    return best;
}

engine::Vec2 Bot::Steer(engine::Vec2 finger, float scroll) {
    if (seen_.empty()) return finger;
    BuildView(scroll);
    int col = 0, row = 0;
    grid_.CellOf(finger, col, row);
    int start = grid_.Index(col, row);
    int best = Pick(start, settings_.margin);
    // Hemmed in: any cell not seen marked will do.
    if (queue_.size() == 1) best = Pick(start, grid_.cell / 2);
    target_ = grid_.Centre(best % grid_.cols, best / grid_.cols);
    // The way there, from the finger: follow it for one frame's move.
    std::vector<int>& path = queue_;
    path.clear();
    for (int i = best; i != start; i = parent_[size_t(i)]) path.push_back(i);
    std::reverse(path.begin(), path.end());
    engine::Vec2 at = finger;
    float left = stepUnits_;
    for (int i : path) {
        engine::Vec2 next = grid_.Centre(i % grid_.cols, i / grid_.cols);
        engine::Vec2 d = next - at;
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= left) {
            at = next;
            left -= length;
            continue;
        }
        at = at + d * (left / length);
        break;
    }
    return at;
}

engine::Vec2 Bot::SafestPoint(float scroll) {
    if (seen_.empty()) return target_;
    BuildView(scroll);
    size_t best = 0;
    for (size_t i = 0; i < size_t(grid_.cols) * size_t(grid_.rows / 2); ++i)
        if (clearance_[i] > clearance_[best]) best = i;
    int cols = grid_.cols;
    target_ = grid_.Centre(int(best) % cols, int(best) / cols);
    return target_;
}
