#pragma once

#include <string>

#include "engine/core/Reflection.h"

// Screenshot share button: captures the screen and hands the PNG, with a
// subject and a message, to the system share sheet.
class NativeShare : public engine::Component {
    FF_COMPONENT(NativeShare)
  public:
    std::string subject;
    std::string ShareMessage;
    std::string ScreenshotName = "screenshot.png";
    std::string ShareWindowTittle = "Share your score";

    // Starts the screenshot share unless one is in progress.
    void Share();
    // The share: about one second from the press to the share sheet.
    engine::Routine ShareScreenshot();

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<NativeShare>& t) {
        t.Field("subject", &NativeShare::subject)
            .Field("ShareMessage", &NativeShare::ShareMessage)
            .Field("ScreenshotName", &NativeShare::ScreenshotName)
            .Field("ShareWindowTittle", &NativeShare::ShareWindowTittle)
            .Method("Share", &NativeShare::Share);
    }

  private:
    bool isProcessing = false;
};
