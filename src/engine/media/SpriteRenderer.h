#pragma once
// Draws a sprite in the world: the sprite's unit box stretched to the object's
// world scale, turned by its world rotation about z, at its world position.
//
// A sprite drawn the same way two frames running (same sprite, placement on
// screen and colour) keeps its triangles and appends them as they are from the
// third frame on, until something changes: what stands still costs a copy.

#include "engine/core/Component.h"
#include "engine/media/KeptTriangles.h"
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

  private:
    void Draw(DrawList& list, const Affine2& boxToPixels) const;

    // The last draw. The sprite is held so its address cannot come back as another sprite.
    struct LastDraw {
        SpriteRef sprite;
        Affine2 boxToPixels;
        Color color;
        KeptTriangles triangles;
    };
    LastDraw last_;
};

}  // namespace engine
