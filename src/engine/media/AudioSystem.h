#pragma once
// Audio sources and the mixing snapshot for a sound back end.

namespace engine {

class Engine;

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    void EndFrame() { (void)engine_; }

private:
    Engine& engine_;
};

}  // namespace engine
