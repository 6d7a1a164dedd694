#pragma once

#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace backends {

// Keeps every opened link, in order, for tests to inspect.
class RecordingLinkOpener : public platform::LinkOpener {
  public:
    void OpenURL(const std::string& url) override { urls.push_back(url); }

    std::vector<std::string> urls;
};

}  // namespace backends
