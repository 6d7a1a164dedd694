#pragma once
// Shows the smoothed frame time and frame rate in the top right corner.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Overlay.h"

class MobileUtilsScript : public engine::Component, public engine::OverlayDrawer {
    FF_COMPONENT(MobileUtilsScript)
  public:
    engine::Color Color = engine::Color::White();
    int FontSize = 1;

    static void Reflect(engine::TypeBuilder<MobileUtilsScript>& t) {
        t.Field("Color", &MobileUtilsScript::Color).Field("FontSize", &MobileUtilsScript::FontSize);
    }
    void Update() override;
    void OnGUI(engine::Overlay& overlay) override;
    // The text the overlay shows now.
    std::string Label() const;
    float SmoothedDeltaTime() const { return deltaTime; }

  private:
    float deltaTime = 0;
};
