#pragma once

#include <string>

namespace platform {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;

    // Hands the link to whatever app handles it. No result: the platform cannot
    // tell whether anything opened.
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace platform
