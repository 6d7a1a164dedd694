/*
 * A press only starts the routine, which waits for the frame's end and shares if the platform has
 * a share service.
 */
#include "services/Share.h"

#include "platform/Services.h"
#include "platform/ShareService.h"

void Share::OnShare() {
    StartRoutine(ShareAndroidText());
}

engine::Routine Share::ShareAndroidText() {
    co_await engine::EndOfFrame();
    if (platform::ShareService* share = platform::Current().share) {
        share->Share({platform::kActionSend, "text/plain", "", subject, body, "Share Via"});
    }
}
