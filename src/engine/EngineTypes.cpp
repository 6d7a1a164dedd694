/*
 * Adds the engine's own component types to the shared type registry in a single call.
 */
#include "engine/EngineTypes.h"

#include "engine/core/Reflection.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTypes() {
    // The list is kept by hand: a new engine component has to be added here, with its header
    // included above, before a scene file can name it.
    TypeRegistry::Instance()
        .RegisterAll<CircleCollider2D, BoxCollider2D, PolygonCollider2D, Rigidbody2D, Canvas,
                     RectTransform, Image, Text, Button, Camera, SpriteRenderer, Animation,
                     Animator, ParticleSystem, AudioSource>();
}

}  // namespace engine
