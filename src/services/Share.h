#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "services/ServiceSettings.h"

// Text share button: hands a subject and a text (by default the store link) to
// the system share sheet. Every press shares.
class Share : public engine::Component {
    FF_COMPONENT(Share)
  public:
    std::string subject = "Subject text";
    std::string body = ServiceSettings::Get().shareBody;

    // Starts a text share.
    void OnShare();
    // The share, at the end of the current frame.
    engine::Routine ShareAndroidText();

    static void Reflect(engine::TypeBuilder<Share>& t) {
        t.Field("subject", &Share::subject)
            .Field("body", &Share::body)
            .Method("OnShare", &Share::OnShare);
    }
};
