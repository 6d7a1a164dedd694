#pragma once
// Particle effects: emit over time and over distance travelled, each particle
// with a lifetime, size and colour over its life; drawn in the world. Particles
// start at the emitter (spread along its path when it moved) and fly at
// startSpeed in a random direction within spreadDegrees around the emitter's
// up; the directions come from the engine's seeded random numbers, so a run
// repeats exactly. Particles that stand still (a paused game) keep their
// triangles as a still sprite does.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/KeptTriangles.h"
#include "engine/media/Sprite.h"
#include "engine/media/WorldDrawable.h"

namespace engine {

template <class T>
class TypeBuilder;

class ParticleSystem : public Component, public WorldDrawable {
    FF_COMPONENT(ParticleSystem)
  public:
    float rateOverTime = 0;      // particles per second while playing
    float rateOverDistance = 0;  // particles per world unit the emitter moves
    int burst = 0;               // particles emitted at once by Play
    float lifetime = 1;          // seconds
    float startSpeed = 0;        // world units per second, random direction in the spread
    float spreadDegrees = 360;   // around "up" of the emitter
    float startSize = 0.2f, endSize = 0;
    Color startColor = Color::White(), endColor = Color::Clear();
    Vec2 gravity{0, 0};
    int maxParticles = 256;
    bool playOnAwake = false;
    bool worldSpace = true;
    int sortingOrder = 0;
    SpriteRef sprite;  // none: a soft round dot

    // One living particle; position in world units (relative to the emitter when not
    // worldSpace).
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    // Starts emitting and emits the burst; nothing while already playing.
    void Play();
    // Stops emitting; living particles fade out.
    void Stop();
    // Removes every living particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    size_t ParticleCount() const { return count_; }
    // The living particles, oldest first.
    std::span<const Particle> Particles() const { return {particles_.data(), count_}; }
    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Plays when playOnAwake.
    void OnEnable() override;
    // Deactivation stops the effect and removes its particles.
    void OnDisable() override;
    // Ages and moves particles by the scaled frame time, then emits.
    void Update() override;
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(WorldDrawContext& ctx) override;

  private:
    void EnsureCapacity();
    void Emit(int n, Vec2 from, Vec2 to);
    void Age(float dt);
    std::vector<Particle> particles_;  // sized to maxParticles once; never grows in play
    size_t count_ = 0;
    bool playing_ = false;
    float timeCarry_ = 0, distanceCarry_ = 0;
    Vec2 lastPosition_;

    // Everything the drawing reads besides the particles, compared bit for bit.
    struct Looks {
        Affine2 worldToPixels;
        Vec2 origin;
        float startSize = 0, endSize = 0;
        Color startColor, endColor;
        const Sprite* sprite = nullptr;
    };
    // The last draw. The sprite is held so its address cannot come back as another sprite.
    struct LastDraw {
        Looks looks;
        SpriteRef sprite;
        std::vector<Particle> particles;
        KeptTriangles triangles;
    };
    bool SameAsLast(const Looks& looks) const;
    LastDraw last_;
};

}  // namespace engine
