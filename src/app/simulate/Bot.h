#pragma once
// The simulated player. Each frame it looks at the world as it was `delay` ago,
// moved down by the scroll it knows, sees where the obstacles will sweep in the
// next moment, and steers the finger, no faster than its speed limit, along a
// free path to the safest point of the lower half of the picture.

#include <deque>
#include <vector>

#include "app/simulate/WorldGrid.h"

struct BotSettings {
    float delaySeconds = 0;
    float speedPixelsPerSecond = 3000;
    float cell = 0.2f;  // world units per grid cell
    float lookAheadSeconds = 0.15f;
    float margin = 0.3f;  // world units a path keeps from what it sees
};

class Bot {
  public:
    // picture: the world the camera shows; pixelsPerUnit converts the speed limit.
    Bot(const BotSettings& settings, engine::Rect picture, float pixelsPerUnit, float dt);

    // Takes in the world as it is at the end of a frame.
    void See(engine::Engine& engine, int layerMask);
    // Where the finger goes for the next frame, from where it is; scroll is the world's
    // speed in units per second.
    engine::Vec2 Steer(engine::Vec2 finger, float scroll);
    // The clearest point of the lower half, wherever it is (a finger put down anew).
    engine::Vec2 SafestPoint(float scroll);
    // The point picked last, in world units.
    engine::Vec2 target() const { return target_; }

  private:
    void BuildView(float scroll);
    int Pick(int start, float margin);

    BotSettings settings_;
    float dt_;
    float stepUnits_;  // how far the finger may go in one frame, in world units
    int delayFrames_;
    WorldGrid grid_;
    std::deque<std::vector<uint8_t>> seen_;  // newest last
    std::vector<uint8_t> view_;
    std::vector<float> clearance_;  // distance to what the bot sees, in cells
    std::vector<int> work_;
    std::vector<int> parent_;
    std::vector<float> pathLength_;
    std::vector<int> hops_;
    std::vector<int> queue_;
    engine::Vec2 target_;
};
