#pragma once
// Sprites are small vector drawings: a list of coloured primitives laid out in
// a unit box (-0.5..0.5 on both axes, y up). A sprite renderer stretches the
// box to the object's scale in world units; an image widget to its rectangle.
// Scenes declare sprites by name in their "sprites" section.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/Math.h"
#include "engine/media/Affine2.h"
#include "engine/media/DrawList.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Circle, Ring, Polygon, Line, Glow };

struct SpritePrimitive {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 center{0, 0};   // in the unit box
    Vec2 size{1, 1};     // full width and height in the unit box
    float rotation = 0;  // degrees, counter-clockwise
    Color color = Color::White();
    float radius = 0.1f;  // corner radius (RoundedRect), thickness (Ring, Line)
    // Polygon (convex, or a star around the mean of its points) or Line (two or more
    // points), in the primitive's own frame:
    // scaled by size, turned by rotation, moved to center.
    std::vector<Vec2> points;
};

struct Sprite {
    std::string name;
    std::vector<SpritePrimitive> primitives;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Draws the sprite; boxToPixels maps the unit box to screen pixels (it carries the flip
// from y up to y down); tint multiplies colours. Circles and glows fill size as
// ellipses, a ring is round (the shorter side) with its thickness inside.
void DrawSprite(DrawList& list, const Sprite& sprite, const Affine2& boxToPixels, Color tint);

// Sprites by name, filled by the scene loader.
class SpriteLibrary {
  public:
    void Add(Sprite sprite);
    SpriteRef Find(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }

  private:
    std::vector<SpriteRef> sprites_;
};

template <>
struct FieldCodec<SpriteRef> {
    static std::string Read(const nlohmann::json& j, SpriteRef& v, LoadContext& ctx);
    static nlohmann::json Write(const SpriteRef& v);
};

}  // namespace engine
