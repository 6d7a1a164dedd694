#include "services/NativeShare.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/Services.h"
#include "platform/ShareService.h"
#include "platform/UrlText.h"
#include "services/LinkText.h"

void NativeShare::Share() {
    if (isProcessing) return;
    // The name comes from scene data: it must stay a file of the data folder.
    if (!IsBareFileName(ScreenshotName)) {
        engine::Log::Write(
            "Share refused: the screenshot name must be a file name without folders");
        return;
    }
    StartRoutine(ShareScreenshot());
}

engine::Routine NativeShare::ShareScreenshot() {
    isProcessing = true;
    co_await engine::WaitSeconds(0.5f);

    const std::string path = engine().persistentDataPath() + "/" + ScreenshotName;
    engine().CaptureScreenshot(path);    // taken at the end of this frame
    co_await engine::WaitSeconds(0.5f);  // time for the file to be written

    // Inside the editor there is no share sheet: the capture alone is the result.
    if (!engine().IsDevelopmentMode()) {
        if (platform::ShareService* share = platform::Current().share) {
            share->Share({platform::kActionSend, "image/png", platform::FileAddress(path), subject,
                          ShareMessage, ShareWindowTittle});
        }
    }
    isProcessing = false;
}

// Deactivation stops the share; the button must work again when it comes back.
void NativeShare::OnDisable() {
    isProcessing = false;
}
