#pragma once
// The device services the game reaches beyond the engine.
//
// Ownership: Services only points; it owns nothing. Whoever creates the
// implementations (the front end, or a test) owns them, installs them before
// the game runs and must keep them alive until they are uninstalled. Any
// slot may be null: that service is missing on this platform.

namespace platform {

class AdvertisingService;
class LinkOpener;
class ShareService;
class Vibrator;
class WebRequest;

struct Services {
    ShareService* share = nullptr;
    LinkOpener* links = nullptr;
    Vibrator* vibrator = nullptr;
    WebRequest* web = nullptr;
    AdvertisingService* ads = nullptr;
};

// The installed services (all null until something is installed). Main thread only.
Services& Current();

// Replaces the installed services with these pointers.
void Install(const Services& services);

// Installs services for its lifetime and puts the previous ones back after (tests).
class ScopedServices {
  public:
    explicit ScopedServices(const Services& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

  private:
    Services previous_;
};

}  // namespace platform
