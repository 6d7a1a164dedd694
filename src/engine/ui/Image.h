#pragma once
// A UI widget that fills its rectangle with a sprite, or with a solid colour
// when it has none. Sprites are drawn stretched over the rectangle; with
// preserveAspect into the largest centred square instead (a sprite's unit box
// is square).

#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
    FF_COMPONENT(Image)
  public:
    SpriteRef sprite;
    bool preserveAspect = false;

    static void Reflect(TypeBuilder<Image>& t);
    void DrawUI(UIDrawContext& ctx) override;
};

}  // namespace engine
