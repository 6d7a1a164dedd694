#pragma once
// Draws a sprite in the world: the sprite's unit box stretched to the object's
// world scale, turned by its world rotation about z, at its world position.

#include "engine/core/Component.h"
#include "engine/media/Sprite.h"
#include "engine/media/WorldDrawable.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteRenderer : public Component, public WorldDrawable {
    FF_COMPONENT(SpriteRenderer)
  public:
    SpriteRef sprite;  // none: a plain square of the colour
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world units of the unit box before the object's scale

    static void Reflect(TypeBuilder<SpriteRenderer>& t);
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(WorldDrawContext& ctx) override;
    // Maps the sprite's unit box to world x, y (y up).
    Affine2 BoxToWorld() const;
};

}  // namespace engine
