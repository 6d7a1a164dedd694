/*
 * Keeps the one installed set of service pointers in a function-local static, which ScopedServices
 * saves, replaces and finally restores.
 */
#include "platform/Services.h"

namespace platform {

Services& Current() {
    static Services installed;
    return installed;
}

void Install(const Services& services) {
    Current() = services;
}

ScopedServices::ScopedServices(const Services& services) : previous_(Current()) {
    Install(services);
}

ScopedServices::~ScopedServices() {
    Install(previous_);
}

}  // namespace platform
