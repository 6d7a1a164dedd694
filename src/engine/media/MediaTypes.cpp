/*
 * Hands each media component type to the one shared TypeRegistry instance; a further media
 * component needs its own Register line here to be entered with the others.
 */
#include "engine/media/MediaTypes.h"

#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"

namespace engine {

void RegisterMediaTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<SpriteRenderer>();
    registry.Register<Animation>();
    registry.Register<Animator>();
    registry.Register<ParticleSystem>();
    registry.Register<AudioSource>();
}

}  // namespace engine
