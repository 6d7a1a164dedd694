#pragma once
// Short messages drawn over the game for a few seconds: where a screenshot
// went, that a text is on the clipboard, which link is opening. The desktop
// has no system share sheet or toast of its own to tell the player.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/DrawList.h"
#include "engine/media/Font.h"

class Toasts {
  public:
    // Monotonic seconds.
    using Clock = std::function<double()>;
    static constexpr double kSeconds = 4;        // how long a message stays
    static constexpr double kFadeSeconds = 0.5;  // the end of that time, fading out
    static constexpr size_t kMaxShown = 3;       // older messages give way to newer ones

    explicit Toasts(Clock clock) : clock_(std::move(clock)) {}

    // Adds a message below the ones showing.
    void Show(std::string text);
    // Messages showing now, oldest first.
    std::vector<std::string> Showing() const;
    // Appends the showing messages to list, bottom centre above the banner area.
    void Draw(engine::DrawList& list, const engine::Font* font);
    // The text broken into lines no wider than maxWidth at pixelSize: at spaces
    // where it can, inside a word too long for a line of its own.
    static std::vector<std::string> Wrap(const engine::Font& font, std::string_view text,
                                         float pixelSize, float maxWidth);

  private:
    struct Toast {
        std::string text;
        double until = 0;
    };
    void Expire(double now);

    Clock clock_;
    std::vector<Toast> toasts_;
};
