#pragma once
// Builds the frame's draw list: world through the camera, then UI, then overlay.

namespace engine {

class Engine;
class DrawList;

class Renderer {
public:
    explicit Renderer(Engine& engine) : engine_(engine) {}
    void Build(DrawList& list) {
        (void)list;
        (void)engine_;
    }

private:
    Engine& engine_;
};

}  // namespace engine
