#include "services/Rate.h"

#include "services/OpenLink.h"
#include "services/ServiceSettings.h"

void Rate::RateUs() {
    OpenLink("market://details?id=" + ServiceSettings::Get().storeId);
}
