#include "services/ConnectionUtils.h"

#include "engine/core/Log.h"
#include "platform/Services.h"

void ConnectionUtils::Awake() {
    Singleton<ConnectionUtils>::Awake();
    // A duplicate is already being removed by the base step, and the engine
    // starts no routine on it: it never probes, so it cannot touch the instance.
    if (IsDestroyed() || engine().IsDevelopmentMode()) return;
    StartRoutine(CheckInternetConnection());
}

void ConnectionUtils::DebugLog(const std::string& message) {
    engine::Log::Format("******LOG:ConnectionUtils --- {0} ******", {message});
}

// Probe, log, wait, and again, for as long as the object stays active.
engine::Routine ConnectionUtils::CheckInternetConnection() {
    for (;;) {
        m_requestDone = false;
        if (platform::WebRequest* web = platform::Current().web) {
            // The answer may come after this component is gone: reach it through a Ref only.
            web->Get(ServiceSettings::Get().probeUrl,
                     [self = engine::Ref<ConnectionUtils>(this)](const platform::WebResponse& r) {
                         if (!self) return;
                         self->m_response = r;
                         self->m_requestDone = true;
                     });
        } else {
            // Assigned into the kept string: no allocation after the first probe.
            m_response.status = 0;
            m_response.error = "no web request service";
            m_requestDone = true;
        }
        while (!m_requestDone) co_await engine::NextFrame();

        IsConnected = m_response.error.empty();
        DebugLog(IsConnected ? "Connected!" : "Not Connected!");
        co_await engine::WaitSeconds(Delay);
    }
}
