#include "engine/physics/ConvexHull.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points) {
    std::vector<Vec2> p = points;
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Andrew's monotone chain: lower hull, then upper hull; strict turns only.
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    hull.resize(k - 1);
    return hull;
}

bool IsConvexOutline(const std::vector<Vec2>& points) {
    std::vector<Vec2> p;
    for (Vec2 v : points)
        if (p.empty() || !(v == p.back())) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() < 3) return false;
    // A closed outline turns through 2π in total (counting every turn as
    // positive) exactly when it is convex (Fenchel): a dent turns back, a
    // doubled-back spike turns half a circle at once, a star turns twice round.
    const size_t n = p.size();
    bool anyTurn = false;
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        Vec2 e1 = b - a, e2 = c - b;
        float cross = e1.x * e2.y - e1.y * e2.x;
        float dot = e1.x * e2.x + e1.y * e2.y;
        anyTurn |= cross != 0;
        total += std::atan2(static_cast<double>(std::fabs(cross)), static_cast<double>(dot));
    }
    return anyTurn && std::fabs(total - 2 * static_cast<double>(kPi)) < 1e-3;
}

}  // namespace engine
