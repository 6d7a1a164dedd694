/*
 * Keeps messages in the order they came and draws them as a stack of boxes. Show gives a message
 * its end time, and Expire, run by both Show and Draw, drops the ended ones and then the oldest
 * beyond the limit. Draw goes from newest to oldest, moving up the screen, and leaves it to Wrap
 * to keep the text within the width.
 */
#include "app/desktop/Toasts.h"

#include <algorithm>

#include "engine/media/Shapes.h"
#include "engine/media/Text.h"

void Toasts::Expire(double now) {
    std::erase_if(toasts_, [now](const Toast& t) { return t.until <= now; });
    // Show appends, so the oldest are in front: with five left and a limit of three, the first two
    // go.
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
    // Sizes are meant for 540 by 960 and scaled by the tighter side: 1080 by 1920 gives s = 2, so
    // the letters are 48 pixels and text may be 920 wide.
    float s = std::min(w / 540.0f, h / 960.0f);
    float padX = 18 * s, padY = 10 * s, gap = 8 * s, maxTextW = w - 80 * s;
    // Stacked upwards, newest lowest, from just above where a bottom banner sits.
    float bottom = h - 75 * s - 24 * s;
    // The loop changes texture and clip, so the caller's are kept here and put back at the end.
    engine::TextureId texture = list.Texture();
    engine::ClipRect clip = list.Clip();
    list.SetClip({});
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        // Stays at 1 until the last kFadeSeconds: with 0.25 seconds left, alpha is 0.5.
        float alpha = static_cast<float>(std::clamp((it->until - now) / kFadeSeconds, 0.0, 1.0));
        // Long messages wrap onto more lines: the letters keep their size.
        const float size = 24 * s;
        std::string wrapped;
        for (const std::string& line : Wrap(*font, it->text, size, maxTextW))
            wrapped += (wrapped.empty() ? "" : "\n") + line;
        engine::Vec2 text = engine::MeasureText(*font, wrapped, size);
        engine::Rect box{(w - text.x) / 2 - padX, bottom - text.y - 2 * padY, text.x + 2 * padX,
                         text.y + 2 * padY};
        list.SetTexture(engine::kWhiteTexture);
        engine::AddRoundedRect(list, {}, box, std::min(box.height / 2, 22 * s),
                               {0.06f, 0.07f, 0.12f, 0.88f * alpha});
        engine::AddText(list, *font, wrapped, box, size, {1, 1, 1, alpha},
                        engine::TextAnchor::MiddleCenter);
        bottom = box.y - gap;
    }
    list.SetTexture(texture);
    list.SetClip(clip);
}

std::vector<std::string> Toasts::Wrap(const engine::Font& font, std::string_view text,
                                      float pixelSize, float maxWidth) {
    auto fits = [&](std::string_view line) {
        return engine::MeasureText(font, line, pixelSize).x <= maxWidth;
    };
    std::vector<std::string> lines;
    // The <= gives an empty text one empty line, and a text that ends in a newline a blank last
    // line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        for (size_t w = 0; w < paragraph.size();) {
            size_t space = std::min(paragraph.find(' ', w), paragraph.size());
            std::string_view word = paragraph.substr(w, space - w);
            w = space + 1;
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before it is filled
            // again.
            line.clear();
            // A word wider than a line (an address) is cut where the line is full.
            for (char c : word) {
                if (!line.empty() && !fits(line + c)) {
                    lines.push_back(std::move(line));
                    line.clear();
                }
                line += c;
            }
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
