/*
 * Reads the address from the settings anew at each press.
 */
#include "services/PrivacyPolicy.h"

#include "services/OpenLink.h"
#include "services/ServiceSettings.h"

void PrivacyPolicy::Privacy_Policy() {
    OpenLink(ServiceSettings::Get().privacyPolicyUrl);
}
