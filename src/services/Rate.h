#pragma once

#include "engine/core/Reflection.h"

// Rate button: opens the game's page in the store app.
class Rate : public engine::Component {
    FF_COMPONENT(Rate)
  public:
    // Opens "market://details?id=" followed by the store identifier, on every press.
    void RateUs();

    static void Reflect(engine::TypeBuilder<Rate>& t) { t.Method("RateUs", &Rate::RateUs); }
};
