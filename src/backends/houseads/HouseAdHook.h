#pragma once
// The house ads in the engine's frame: pointers reach the cards before the
// game, the banner and cards are drawn over the game's picture, and loading
// and playing stop while the application is paused.

#include <span>
#include <vector>

#include "backends/houseads/HouseAdService.h"
#include "engine/FrameHook.h"
#include "engine/media/Font.h"

namespace backends::houseads {

class HouseAdHook : public engine::FrameHook {
  public:
    // font may be null (cards are then drawn without text).
    HouseAdHook(HouseAdService& ads, const engine::Font* font) : ads_(ads), font_(font) {}

    void OnPause(bool paused) override { ads_.SetPaused(paused); }
    void RoutePointers(std::span<const engine::PointerEvent> events,
                       std::vector<engine::PointerEvent>& toGame) override {
        ads_.RoutePointers(events, toGame);
    }
    void Decorate(engine::DrawList& frame) override { ads_.Draw(frame, font_); }

  private:
    HouseAdService& ads_;
    const engine::Font* font_;
};

}  // namespace backends::houseads
