/*
 * Percent-encodes the store identifier, so reserved characters in it cannot alter the link.
 */
#include "services/Rate.h"

#include "platform/UrlText.h"
#include "services/OpenLink.h"
#include "services/ServiceSettings.h"

void Rate::RateUs() {
    OpenLink("market://details?id=" + platform::PercentEncode(ServiceSettings::Get().storeId));
}
