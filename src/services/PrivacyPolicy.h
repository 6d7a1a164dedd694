#pragma once

#include "engine/core/Reflection.h"

// Privacy-policy button: opens the policy's web page.
class PrivacyPolicy : public engine::Component {
    FF_COMPONENT(PrivacyPolicy)
  public:
    // Opens the privacy-policy address, on every press.
    void Privacy_Policy();

    static void Reflect(engine::TypeBuilder<PrivacyPolicy>& t) {
        t.Method("Privacy_Policy", &PrivacyPolicy::Privacy_Policy);
    }
};
