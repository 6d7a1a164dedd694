/*
 * Simulates short-lived particles in a preallocated pool and draws them as sprites or soft dots.
 * The living ones fill the front of particles_, up to count_, in order of birth: Emit appends, Age
 * closes the gaps, and drawing reads only that prefix. Update fits the pool to maxParticles, ages
 * what lives, then turns elapsed time and distance into whole new particles. DrawWorld compares
 * its inputs with the previous draw and can reuse the stored triangles when nothing changed.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/media/Shapes.h"

namespace engine {
namespace {

// Keeps a wrong scene value from reserving gigabytes.
constexpr int kParticleLimit = 100000;

float LengthOf(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A solid core in a halo that fades out at the radius: a glow alone reads too faint.
// Soft, small and short-lived: a dozen segments look round and keep busy frames cheap.
void DrawSoftDot(DrawList& list, const Affine2& xf, Vec2 at, float radius, Color color) {
    constexpr int kSegments = 12;
    AddGlow(list, xf, at, radius, color, kSegments);
    AddCircle(list, xf, at, radius * 0.35f, color, kSegments);
}

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("burst", &ParticleSystem::burst)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("sprite", &ParticleSystem::sprite)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

// Sizes the pool to maxParticles, held between 0 and the limit, so a negative value means no
// particles. Shrinking cuts the tail, which drops the youngest particles, and count_ must follow
// or it would reach past the pool.
void ParticleSystem::EnsureCapacity() {
    auto capacity = static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    if (particles_.size() == capacity) return;
    particles_.resize(capacity);
    count_ = std::min(count_, capacity);
}

void ParticleSystem::Play() {
    if (playing_) return;
    EnsureCapacity();
    playing_ = true;
    // Fractions left from an earlier run would otherwise add to the first frame, and distance must
    // be measured from where this run starts.
    timeCarry_ = distanceCarry_ = 0;
    lastPosition_ = transform().position().xy();
    Emit(burst, lastPosition_, lastPosition_);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    count_ = 0;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A zero lifetime counts as fully aged, which also avoids the division. With startSize 0.2,
    // endSize 0 and a quarter of the life gone, the size is 0.2 - 0.2 * 0.25 = 0.15.
    float t = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1;
    return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1;
    return Color::Lerp(startColor, endColor, t);
}

// Adds up to n particles and drops the rest once the pool is full; living ones are not replaced.
// For n = 4 they sit at 1/4, 2/4, 3/4 and 4/4 of the way, so the last one is exactly at "to".
void ParticleSystem::Emit(int n, Vec2 from, Vec2 to) {
    if (n <= 0) return;
    // Local particles are stored relative to the emitter's present position, which DrawWorld adds
    // back, so they travel along with it.
    Vec2 origin = worldSpace ? Vec2{} : transform().position().xy();
    Vec2 up = transform().up().xy();
    float upLength = LengthOf(up);
    up = upLength > 0 ? up * (1 / upLength) : Vec2{0, 1};
    Random& random = engine().effectsRandom();
    for (int k = 0; k < n && count_ < particles_.size(); ++k) {
        // Spread along the path so a fast emitter leaves an even trail.
        float along = static_cast<float>(k + 1) / static_cast<float>(n);
        float angle = spreadDegrees > 0 ? random.Range(-spreadDegrees / 2, spreadDegrees / 2) : 0;
        Vec2 dir = Affine2::RotationYUp(angle).ApplyVector(up);
        Particle& p = particles_[count_++];
        p.position = from + (to - from) * along - origin;
        p.velocity = dir * startSpeed;
        p.age = 0;
        p.life = lifetime;
    }
}

void ParticleSystem::Age(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i) {
        Particle p = particles_[i];
        p.age += dt;
        // Negated so that a NaN age or lifetime removes the particle too, instead of keeping it
        // forever.
        if (!(p.age < p.life)) continue;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        particles_[kept++] = p;
    }
    count_ = kept;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Play returns early while playing_ is set, so without this the next OnEnable could not start
    // the effect again.
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    EnsureCapacity();
    float dt = engine().time().deltaTime;
    // Ageing comes before emitting, so new particles are first drawn at age 0 and expired ones
    // have already freed their slots.
    Age(dt);
    Vec2 position = transform().position().xy();
    if (playing_) {
        // The carries hold fractions of a particle between frames: at 10 per second and a 0.25 s
        // frame, 2.5 emits 2 and leaves 0.5, then the next frame reaches 3.0 and emits 3.
        timeCarry_ += std::max(rateOverTime, 0.0f) * dt;
        distanceCarry_ += std::max(rateOverDistance, 0.0f) * LengthOf(position - lastPosition_);
        int byTime = static_cast<int>(std::min(timeCarry_, float(kParticleLimit)));
        int byDistance = static_cast<int>(std::min(distanceCarry_, float(kParticleLimit)));
        timeCarry_ -= static_cast<float>(byTime);
        distanceCarry_ -= static_cast<float>(byDistance);
        Emit(byDistance, lastPosition_, position);
        Emit(byTime, position, position);
    }
    lastPosition_ = position;
}

bool ParticleSystem::SameAsLast(const Looks& looks) const {
    static_assert(sizeof(Looks) == 10 * sizeof(float) + 2 * sizeof(Color) + sizeof(const Sprite*),
                  "compared bit for bit: no padding");
    static_assert(sizeof(Particle) == 6 * sizeof(float), "compared bit for bit: no padding");
    // The counts are compared before the bytes, so memcmp stays inside both arrays, and it is
    // skipped when there are no particles.
    return std::memcmp(&looks, &last_.looks, sizeof looks) == 0 &&
           last_.particles.size() == count_ &&
           (count_ == 0 ||
            std::memcmp(last_.particles.data(), particles_.data(), count_ * sizeof(Particle)) == 0);
}

void ParticleSystem::DrawWorld(WorldDrawContext& ctx) {
    Vec2 origin = worldSpace ? Vec2{} : transform().position().xy();
    Looks looks{ctx.worldToPixels, origin, startSize, endSize, startColor, endColor, sprite.get()};
    const bool same = SameAsLast(looks);
    if (same && last_.triangles.Kept()) {
        last_.triangles.AddTo(ctx.list);
        return;
    }
    const size_t firstVertex = ctx.list.vertices.size(), firstIndex = ctx.list.indices.size();
    for (const Particle& p : Particles()) {
        float size = SizeOf(p);
        Color color = ColorOf(p);
        if (!(size > 0) || !(color.a > 0)) continue;
        Vec2 at = origin + p.position;
        if (sprite)
            DrawSprite(ctx.list, *sprite, ctx.worldToPixels * Affine2::TRSYUp(at, 0, {size, size}),
                       color);
        else
            DrawSoftDot(ctx.list, ctx.worldToPixels, at, size * 0.5f, color);
    }
    if (!same) {
        last_.looks = looks;
        last_.sprite = sprite;
        last_.particles.assign(particles_.begin(), particles_.begin() + std::ptrdiff_t(count_));
        last_.triangles.Forget();
        return;
    }
    last_.triangles.Keep(ctx.list, firstVertex, firstIndex);
}

}  // namespace engine
