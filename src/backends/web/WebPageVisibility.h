#pragma once
// Whether the page can be seen: hidden when the tab goes to the background,
// the phone locks or the page is being left (visibilitychange, pagehide),
// visible again on visibilitychange or pageshow. The listener hears each
// change once, at once (animation frames stop while the page is hidden).

#include <functional>

namespace backends::web {

class WebPageVisibility {
  public:
    using Listener = std::function<void(bool hidden)>;

    // One per page.
    explicit WebPageVisibility(Listener listener);
    ~WebPageVisibility();
    WebPageVisibility(const WebPageVisibility&) = delete;
    WebPageVisibility& operator=(const WebPageVisibility&) = delete;

    bool Hidden() const { return hidden_; }
    void Report(bool hidden);

  private:
    Listener listener_;
    bool hidden_;
};

}  // namespace backends::web
