#pragma once
// The system share sheet. The caller describes the share the way Android's
// send intent does; each backend maps it onto what its platform offers.

#include <string>

namespace platform {

// Action of a send intent.
inline constexpr const char* kActionSend = "android.intent.action.SEND";

struct ShareRequest {
    std::string action;  // kActionSend
    std::string type;    // "image/png" or "text/plain"
    std::string stream;  // "file://" and the percent-encoded path of the shared file, or empty
    std::string subject;
    std::string text;
    std::string chooserTitle;  // title of the share sheet
};

class ShareService {
  public:
    virtual ~ShareService() = default;

    // Opens the share sheet with this content; what the user picks is never reported back.
    virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace platform
