#pragma once
// Particle effects: emit over time and over distance travelled, each particle
// with a lifetime, size and colour over its life; drawn in the world.

#include <vector>

#include "engine/core/Component.h"
#include "engine/media/Sprite.h"
#include "engine/media/WorldDrawable.h"

namespace engine {

template <class T>
class TypeBuilder;

class ParticleSystem : public Component, public WorldDrawable {
    FF_COMPONENT(ParticleSystem)
public:
    float rateOverTime = 0;       // particles per second while playing
    float rateOverDistance = 0;   // particles per world unit the emitter moves
    int burst = 0;                // particles emitted at once by Play
    float lifetime = 1;           // seconds
    float startSpeed = 0;         // world units per second, random direction in the spread
    float spreadDegrees = 360;    // around "up" of the emitter
    float startSize = 0.2f, endSize = 0;
    Color startColor = Color::White(), endColor = Color::Clear();
    Vec2 gravity{0, 0};
    int maxParticles = 256;
    bool playOnAwake = false;
    bool worldSpace = true;
    int sortingOrder = 0;
    SpriteRef sprite;             // none: a soft round dot

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Play();
    // Stops emitting; living particles fade out.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    size_t ParticleCount() const { return count_; }

    void OnEnable() override;
    void Update() override;
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(WorldDrawContext& ctx) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    void Emit(int n, Vec2 from);
    std::vector<Particle> particles_;  // fixed capacity maxParticles
    size_t count_ = 0;
    bool playing_ = false;
    float timeCarry_ = 0, distanceCarry_ = 0;
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
};

}  // namespace engine
