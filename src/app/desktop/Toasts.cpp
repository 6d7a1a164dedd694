#include "app/desktop/Toasts.h"

#include <algorithm>

#include "engine/media/Shapes.h"
#include "engine/media/Text.h"

void Toasts::Expire(double now) {
    std::erase_if(toasts_, [now](const Toast& t) { return t.until <= now; });
    if (toasts_.size() > kMaxShown)
        toasts_.erase(toasts_.begin(), toasts_.end() - static_cast<ptrdiff_t>(kMaxShown));
}

void Toasts::Show(std::string text) {
    double now = clock_();
    toasts_.push_back({std::move(text), now + kSeconds});
    Expire(now);
}

std::vector<std::string> Toasts::Showing() const {
    double now = clock_();
    std::vector<std::string> texts;
    for (const Toast& t : toasts_)
        if (t.until > now) texts.push_back(t.text);
    return texts;
}

void Toasts::Draw(engine::DrawList& list, const engine::Font* font) {
    double now = clock_();
    Expire(now);
    if (toasts_.empty() || !font || !font->Loaded()) return;
    float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    float s = std::min(w / 540.0f, h / 960.0f);
    float padX = 18 * s, padY = 10 * s, gap = 8 * s, maxTextW = w - 80 * s;
    // Stacked upwards, newest lowest, from just above where a bottom banner sits.
    float bottom = h - 75 * s - 24 * s;
    engine::TextureId texture = list.Texture();
    engine::ClipRect clip = list.Clip();
    list.SetClip({});
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        float alpha = static_cast<float>(std::clamp((it->until - now) / kFadeSeconds, 0.0, 1.0));
        float size = 24 * s;
        engine::Vec2 text = engine::MeasureText(*font, it->text, size);
        // Long lines shrink to fit the screen rather than run off it.
        if (text.x > maxTextW) {
            size *= maxTextW / text.x;
            text = {maxTextW, text.y * maxTextW / text.x};
        }
        engine::Rect box{(w - text.x) / 2 - padX, bottom - text.y - 2 * padY, text.x + 2 * padX,
                         text.y + 2 * padY};
        list.SetTexture(engine::kWhiteTexture);
        engine::AddRoundedRect(list, {}, box, std::min(box.height / 2, 22 * s),
                               {0.06f, 0.07f, 0.12f, 0.88f * alpha});
        engine::AddText(list, *font, it->text, box, size, {1, 1, 1, alpha},
                        engine::TextAnchor::MiddleCenter);
        bottom = box.y - gap;
    }
    list.SetTexture(texture);
    list.SetClip(clip);
}
