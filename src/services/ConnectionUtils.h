#pragma once
// Connectivity probe: from its creation on, fetches a public page again and
// again, keeps whether the last fetch worked in IsConnected and writes each
// outcome to the debug log. One instance lives for the whole process.

#include <string>

#include "components/Singleton.h"
#include "engine/core/Reflection.h"
#include "platform/WebRequest.h"
#include "services/ServiceSettings.h"

class ConnectionUtils : public Singleton<ConnectionUtils> {
    FF_COMPONENT(ConnectionUtils)
  public:
    // Seconds of game time from the end of one probe to the start of the next.
    float Delay = ServiceSettings::Get().probeDelay;
    // Outcome of the last finished probe; false until one has finished.
    bool IsConnected = false;

    // Registers (or removes a duplicate), then starts probing outside the editor.
    void Awake() override;
    // Writes "******LOG:ConnectionUtils --- <message> ******" to the debug log.
    void DebugLog(const std::string& message);

    static void Reflect(engine::TypeBuilder<ConnectionUtils>& t) {
        t.Field("Delay", &ConnectionUtils::Delay);
    }

  private:
    engine::Routine CheckInternetConnection();

    bool m_requestDone = false;  // set by the running probe's completion
    platform::WebResponse m_response;
};
