#pragma once
// Registers the media components with the scene type registry.

namespace engine {

// SpriteRenderer, Animation, Animator, ParticleSystem and AudioSource; safe to call again.
void RegisterMediaTypes();

}  // namespace engine
