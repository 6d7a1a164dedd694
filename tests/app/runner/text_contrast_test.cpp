// Every text of the default scene is readable: at least 4.5:1 against what is
// behind it, worked out from the scene's own colours (the images it sits on,
// down to the camera's background and the floor's grid lines).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessServices.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// top drawn over an opaque bottom.
Color Over(Color top, Color bottom) {
    auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// What an image looks like behind a text at its middle: its top-most solid
// primitive (a glow is only a halo), tinted by the image's colour.
Color Face(const engine::Image& image) {
    if (!image.sprite) return image.color;
    for (auto p = image.sprite->primitives.rbegin(); p != image.sprite->primitives.rend(); ++p)
        if (p->kind != engine::ShapeKind::Glow && p->kind != engine::ShapeKind::Line)
            return Times(p->color, image.color);
    return Color::Clear();
}

TEST(TextContrast, EveryTextOfTheSceneReadsAgainstItsBackground) {
    SessionOptions options;
    options.assetFolder = FF_SOURCE_DIR "/assets";
    HeadlessServices services;
    GameSession session =
        StartGameSession(options, [&services](engine::Engine& e) { services.Attach(e); });
    ASSERT_TRUE(session.errors.empty());
    engine::Engine& e = *session.engine;
    e.step(1.0f / 60);

    // The play field behind the interface: the camera's colour and the floor's lines.
    engine::Camera* camera = engine::Camera::Main(e.scene());
    ASSERT_NE(camera, nullptr);
    std::vector<Color> field{camera->backgroundColor};
    engine::SpriteRef floor = e.sprites().Find("floor");
    ASSERT_TRUE(floor);
    for (const engine::SpritePrimitive& p : floor->primitives)
        field.push_back(Over(p.color, field[0]));

    int texts = 0;
    for (const auto& object : e.scene().Objects()) {
        const engine::Text* text = object->GetComponent<engine::Text>();
        if (!text || text->text.empty()) continue;
        ++texts;
        // The images under the text, from the canvas down to the text's own object.
        std::vector<const engine::Image*> layers;
        for (const engine::Transform* t = &object->transform(); t; t = t->parent())
            if (const auto* image = t->gameObject().GetComponent<engine::Image>())
                if (image->color.a > 0) layers.push_back(image);
        for (Color behind : field) {
            for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
                behind = Over(Face(**layer), behind);
            Color shown = Over(text->color, behind);
            float ratio = Contrast(shown, behind);
            EXPECT_GE(ratio, 4.5f) << e.scene().PathOf(*object) << " \"" << text->text << "\"";
        }
    }
    EXPECT_GT(texts, 10) << "the scene's texts were not found";
}

}  // namespace
